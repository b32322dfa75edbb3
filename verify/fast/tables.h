#pragma once

// The counts the fast engine reads instead of the lines: for every k-set K of the
// numbers 1..T with k from the lowest moment up, the number of stored lines that
// contain K. With them the walk gets sum over lines of C(hits, k) for a subset without
// looking at a single line.
//
// The numbers are ranks: the check counts the numbers themselves (T the highest), the
// analysis the ranks of the numbers it enumerates (T their count), through one map.
//
// Sizes below j (and j itself when j < pickSize) are dense tables, one count per k-set
// at its setIndex. For a pass of pickSize numbers the top count is "lines equal to the
// subset": a table for it would have a slot for every possible line, so it is kept as
// the lines' keys, sorted in the order the walk meets them, or, where that costs less,
// as one byte per subset (verify/fast/top_counts.h).
//
// Built once per pass; the walk only reads them.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/system_store.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/top_counts.h"
#include "verify/fast/zeroed_array.h"

namespace sysproof::fast {

// A line of the sparse top: the table index of its first J - 1 numbers, shifted left
// by topOffsetBits, with T minus its last number in the low bits. 32 bits where every
// index fits them (half the bytes to sort and scan), else 64.
template <class P>
using TopKey = std::conditional_t<topKeysFit32<P>(), std::uint32_t, std::uint64_t>;
inline constexpr std::uint32_t topOffsetMask = (std::uint32_t{1} << topOffsetBits) - 1;

// rank[n]: the rank (from 1) of number n among those the tables count.
template <class P>
using RankMap = std::array<std::int32_t, P::poolSize + 1>;

// Every number its own rank: the check's tables count the numbers themselves.
template <class P>
inline constexpr RankMap<P> identityRanks = [] {
    RankMap<P> map{};
    for (int n = 0; n <= P::poolSize; ++n) {
        map[n] = n;
    }
    return map;
}();

// term[i][t]: what number i of a line adds to a set index as the set's t-th largest.
template <class P>
using LineTerms = std::int32_t[P::pickSize][P::pickSize + 1];

// Adds the line to the count of each of its K-sets. Shared adds are atomic: parts of
// the lines are counted on several threads into the same tables.
template <class P, int K, bool Shared, class Count>
void countSetsOfSize(const LineTerms<P>& term, Count* table) {
    for (const auto& positions : PositionsOfSize<P::pickSize, K>::lists) {
        // The smallest chosen number is the K-th largest of the set.
        std::int32_t index = 0;
        for (int k = 0; k < K; ++k) {
            index += term[positions[k]][K - k];
        }
        if constexpr (Shared) {
            std::atomic_ref<Count>(table[index]).fetch_add(1, std::memory_order_relaxed);
        } else {
            ++table[index];
        }
    }
}

// Count is the type of one count: 16 bits halve the tables (and the pages to fault in
// and the bytes the walk reads) whenever no count can exceed it, that is with at most
// 65,535 lines.
template <class P, int J, int Low, class Count>
class CountTables {
    using Shape = PassShape<P, J, Low>;
    static constexpr int denseCount = Shape::denseCount;

  public:
    // Reserves everything, all counts 0, for ranks 1..highest. Returns false when the
    // memory cannot be had.
    bool allocate(std::int32_t lineCount, int highest, const RankMap<P>& rank) {
        highest_ = highest;
        rank_ = &rank;
        for (int d = 0; d < denseCount; ++d) {
            tables_[d] = allocateZeroed<Count>(denseEntries(d, highest));
            if (!tables_[d]) {
                return false;
            }
        }
        if constexpr (Shape::sparseTop) {
            topIsTable_ = topAsTable(lineCount, highest);
            if (topIsTable_) {
                return topTable_.allocate(Choose<P>::of(highest, J));
            }
            // One spare key at the end stops every scan: no line's prefix has index 0,
            // because that prefix ends in T and leaves no room for a last number.
            top_ = allocateZeroed<TopKey<P>>(static_cast<std::size_t>(lineCount) + 1);
            if (!top_) {
                return false;
            }
            topCount_ = lineCount;
        }
        return true;
    }

    // What allocate takes, for the benchmark's memory figures.
    static std::size_t bytesFor(std::int32_t lineCount, int highest) {
        std::size_t total = 0;
        for (int d = 0; d < denseCount; ++d) {
            total += denseEntries(d, highest) * sizeof(Count);
        }
        if constexpr (Shape::sparseTop) {
            total += topAsTable(lineCount, highest)
                         ? static_cast<std::size_t>(Choose<P>::of(highest, J)) + laneCount
                         : (static_cast<std::size_t>(lineCount) + 1) * sizeof(TopKey<P>);
        }
        return total;
    }

    // Counts part `part` of `parts` of the lines. Parts may be counted at the same time
    // on different threads; with more than one part the dense counts are added
    // atomically, and the byte top is counted by slices of its own.
    void countShare(const LinesView& lines, int part, int parts) {
        const std::int32_t first = sliceStart(lines.count, part, parts);
        const std::int32_t end = sliceStart(lines.count, part + 1, parts);
        if (parts > 1) {
            countDense<true>(lines, first, end);
        } else {
            countDense<false>(lines, first, end);
        }
        if constexpr (Shape::sparseTop) {
            if (topIsTable_) {
                countTopShare(lines, part, parts);
            } else {
                keyLines(lines, first, end);
            }
        }
    }

    // After every share of `parts` is counted, on one thread: each share sorted its own
    // keys, and the sorted runs are merged.
    void finish(int parts) {
        if constexpr (Shape::sparseTop) {
            if (topIsTable_) {
                topTable_.finish();
                return;
            }
            TopKey<P>* keys = top_.get();
            for (int width = 1; width < parts; width *= 2) {
                for (int part = 0; part + width < parts; part += 2 * width) {
                    std::inplace_merge(
                        keys + sliceStart(topCount_, part, parts),
                        keys + sliceStart(topCount_, part + width, parts),
                        keys + sliceStart(topCount_, std::min(part + 2 * width, parts), parts),
                        std::greater<TopKey<P>>());
                }
            }
            top_[topCount_] = 0;
        }
    }

    // Counts of the k-sets, k in low..denseHigh, at setIndex plus spare lanes.
    const Count* table(int k) const { return tables_[k - Low].get(); }

    // Every line's top key, largest first, then the 0 that ends each scan.
    const TopKey<P>* topKeys() const { return top_.get(); }
    std::int32_t topCount() const { return topCount_; }
    bool topIsTable() const { return topIsTable_; }
    const TopCounts& topTable() const { return topTable_; }

  private:
    static std::size_t denseEntries(int d, int highest) {
        return static_cast<std::size_t>(Choose<P>::of(highest, Low + d)) + laneCount;
    }

    static std::int32_t sliceStart(std::int32_t count, int part, int parts) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(count) * part / parts);
    }

    // The byte top costs C(T, j) bytes whatever the lines, the keys 4 bytes a line.
    static bool topAsTable(std::int32_t lineCount, int highest) {
        return Choose<P>::of(highest, J) <= std::int64_t{4} * lineCount;
    }

    template <bool Shared>
    void countDense(const LinesView& lines, std::int32_t first, std::int32_t end) {
        for (std::int32_t r = first; r < end; ++r) {
            const std::int32_t* line = lines.line(r);
            LineTerms<P> term;
            for (int i = 0; i < P::pickSize; ++i) {
                for (int t = 0; t <= P::pickSize; ++t) {
                    term[i][t] = Choose<P>::of(highest_ - (*rank_)[line[i]], t);
                }
            }
            [&]<int... D>(std::integer_sequence<int, D...>) {
                (countSetsOfSize<P, Low + D, Shared>(term, tables_[D].get()), ...);
            }
            (std::make_integer_sequence<int, denseCount>{});
        }
    }

    void ranksOf(const std::int32_t* line, std::int32_t (&ranks)[J]) const {
        for (int i = 0; i < J; ++i) {
            ranks[i] = (*rank_)[line[i]];
        }
    }

    void keyLines(const LinesView& lines, std::int32_t first, std::int32_t end) {
        for (std::int32_t r = first; r < end; ++r) {
            std::int32_t ranks[J];
            ranksOf(lines.line(r), ranks);
            const std::int32_t prefix = setIndex<P>(ranks, J - 1, highest_);
            top_[r] = (static_cast<TopKey<P>>(prefix) << topOffsetBits) |
                      static_cast<TopKey<P>>(highest_ - ranks[J - 1]);
        }
        std::sort(top_.get() + first, top_.get() + end, std::greater<TopKey<P>>());
    }

    // Each part counts the lines whose subset falls in its own slice of the indices.
    void countTopShare(const LinesView& lines, int part, int parts) {
        const std::int64_t size = topTable_.subsets();
        const std::int64_t low = size * part / parts;
        const std::int64_t end = size * (part + 1) / parts;
        TopCounts::Share share(topTable_);
        for (std::int32_t r = 0; r < lines.count; ++r) {
            std::int32_t ranks[J];
            ranksOf(lines.line(r), ranks);
            const std::int32_t index = setIndex<P>(ranks, J, highest_);
            if (index >= low && index < end) {
                share.add(index);
            }
        }
    }

    int highest_ = 0;
    const RankMap<P>* rank_ = nullptr;
    std::array<ZeroedArray<Count>, denseCount> tables_;
    ZeroedArray<TopKey<P>> top_;
    std::int32_t topCount_ = 0;
    bool topIsTable_ = false;
    TopCounts topTable_;
};

}  // namespace sysproof::fast
