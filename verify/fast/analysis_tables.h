#pragma once

// The count tables of the fast analysis: for every k-set K of the enumerated numbers'
// ranks 1..v, k = 2 up to j (j - 1 for a pass of pickSize numbers), the number of
// stored lines that contain K. For a pass of pickSize numbers the lines equal to each
// subset: as sorted top keys while they cost less than a byte per subset, else as one
// byte per subset (verify/fast/top_counts.h), so that the top costs
// min(4 lineCount, C(v, j)) bytes. Ranks are numbered as the fast check's
// tables number numbers (verify/fast/ranks.h), with v in place of T, so the
// same walk shape applies.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/system_store.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/fast/top_counts.h"

namespace sysproof::fast {

template <class P, int J>
struct AnalysisShape {
    static constexpr bool sparseTop = J == P::pickSize;
    static constexpr int denseLow = 2;
    static constexpr int denseHigh = sparseTop ? J - 1 : J;
    static constexpr int denseCount = denseHigh - denseLow + 1;
    // Tasks are prefixes of two numbers; of three while holes are written, where the
    // sweep leaves room: a task then holds at most C(v - 3, j - 3) subsets, so the rows of
    // its holes stay small.
    static constexpr int taskDepth = 2;
    static constexpr int holeTaskDepth = J >= 5 ? 3 : 2;
    static constexpr int leafParentDepth = J - 2;
    static constexpr int rowLength = P::poolSize + laneCount;
    static_assert(J >= 4, "tasks are prefixes of at least two numbers above a two-number sweep");
    static_assert(P::poolSize <= 64, "a line's last rank is kept as a 6-bit offset");
    // Every moment sum over lines of C(hits, k) fits a signed 32-bit value.
    static constexpr bool momentsFit() {
        for (int k = 1; k <= J; ++k) {
            if (binomial(P::pickSize, k) * P::storeCapacity >= (std::int64_t{1} << 31)) {
                return false;
            }
        }
        return true;
    }
    static_assert(momentsFit());
};

template <class P, int J, class Count>
class AnalysisTables {
    using Shape = AnalysisShape<P, J>;
    static constexpr int denseCount = Shape::denseCount;

  public:
    // Reserves everything, all counts 0. Returns false when the memory cannot be had.
    bool allocate(std::int32_t lineCount, int v) {
        v_ = v;
        for (int d = 0; d < denseCount; ++d) {
            const int k = Shape::denseLow + d;
            tables_[d] =
                allocateZeroed<Count>(static_cast<std::size_t>(Choose<P>::of(v, k)) + laneCount);
            if (!tables_[d]) {
                return false;
            }
        }
        if constexpr (Shape::sparseTop) {
            topIsTable_ = topAsTable(lineCount, v);
            if (topIsTable_) {
                return topTable_.allocate(Choose<P>::of(v, J));
            }
            top_ = allocateZeroed<TopKey>(static_cast<std::size_t>(lineCount) + 1);
            if (!top_) {
                return false;
            }
            topCount_ = lineCount;
        }
        return true;
    }

    // What allocate takes, for the benchmark's memory figures.
    static std::size_t bytesFor(std::int32_t lineCount, int v) {
        std::size_t total = 0;
        for (int d = 0; d < denseCount; ++d) {
            const auto sets = static_cast<std::size_t>(Choose<P>::of(v, Shape::denseLow + d));
            total += (sets + laneCount) * sizeof(Count);
        }
        if constexpr (Shape::sparseTop) {
            total += topAsTable(lineCount, v)
                         ? static_cast<std::size_t>(Choose<P>::of(v, J)) + laneCount
                         : (static_cast<std::size_t>(lineCount) + 1) * sizeof(TopKey);
        }
        return total;
    }

    // Counts `part` of `parts`, each part within its own slice of every table and of
    // the top keys, so parts may be counted at the same time on different threads.
    void countShare(const LinesView& lines, const EnumeratedNumbers<P>& numbers, int part,
                    int parts) {
        std::int32_t low[denseCount];
        std::uint32_t width[denseCount];
        for (int d = 0; d < denseCount; ++d) {
            const std::int64_t size = Choose<P>::of(v_, Shape::denseLow + d);
            low[d] = static_cast<std::int32_t>(size * part / parts);
            width[d] = static_cast<std::uint32_t>(size * (part + 1) / parts - low[d]);
        }
        for (std::int32_t r = 0; r < lines.count; ++r) {
            const std::int32_t* line = lines.line(r);
            LineTerms<P> term;
            for (int i = 0; i < P::pickSize; ++i) {
                const int rank = numbers.rankOf[line[i]];
                for (int t = 0; t <= P::pickSize; ++t) {
                    term[i][t] = Choose<P>::of(v_ - rank, t);
                }
            }
            [&]<int... D>(std::integer_sequence<int, D...>) {
                (countSetsOfSize<P, Shape::denseLow + D>(term, tables_[D].get(), low[D], width[D]),
                 ...);
            }
            (std::make_integer_sequence<int, denseCount>{});
        }
        if constexpr (Shape::sparseTop) {
            if (topIsTable_) {
                countTopShare(lines, numbers, part, parts);
                return;
            }
            const auto first =
                static_cast<std::int32_t>(static_cast<std::int64_t>(lines.count) * part / parts);
            const auto end = static_cast<std::int32_t>(static_cast<std::int64_t>(lines.count) *
                                                       (part + 1) / parts);
            for (std::int32_t r = first; r < end; ++r) {
                const std::int32_t* line = lines.line(r);
                std::int32_t ranks[J];
                for (int i = 0; i < J; ++i) {
                    ranks[i] = numbers.rankOf[line[i]];
                }
                const std::int32_t prefix = setIndex<P>(ranks, J - 1, v_);
                top_[r] = (static_cast<TopKey>(prefix) << topOffsetBits) |
                          static_cast<TopKey>(v_ - ranks[J - 1]);
            }
        }
    }

    void finish() {
        if constexpr (Shape::sparseTop) {
            if (topIsTable_) {
                topTable_.finish();
                return;
            }
            std::sort(top_.get(), top_.get() + topCount_, std::greater<TopKey>());
            top_[topCount_] = 0;
        }
    }

    const Count* table(int k) const { return tables_[k - Shape::denseLow].get(); }
    const TopKey* topKeys() const { return top_.get(); }
    std::int32_t topCount() const { return topCount_; }
    bool topIsTable() const { return topIsTable_; }
    const TopCounts& topTable() const { return topTable_; }

  private:
    static bool topAsTable(std::int32_t lineCount, int v) {
        return Choose<P>::of(v, J) <= std::int64_t{4} * lineCount;
    }

    // Each part counts the lines whose subset falls in its own slice of the indices.
    void countTopShare(const LinesView& lines, const EnumeratedNumbers<P>& numbers, int part,
                       int parts) {
        const std::int64_t size = topTable_.subsets();
        const std::int64_t low = size * part / parts;
        const std::int64_t end = size * (part + 1) / parts;
        TopCounts::Share share(topTable_);
        for (std::int32_t r = 0; r < lines.count; ++r) {
            const std::int32_t* line = lines.line(r);
            std::int32_t ranks[J];
            for (int i = 0; i < J; ++i) {
                ranks[i] = numbers.rankOf[line[i]];
            }
            const std::int32_t index = setIndex<P>(ranks, J, v_);
            if (index >= low && index < end) {
                share.add(index);
            }
        }
    }

    int v_ = 0;
    std::array<ZeroedArray<Count>, denseCount> tables_;
    ZeroedArray<TopKey> top_;
    std::int32_t topCount_ = 0;
    bool topIsTable_ = false;
    TopCounts topTable_;
};

}  // namespace sysproof::fast
