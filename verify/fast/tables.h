#pragma once

// The counts the fast engine reads instead of the lines: for every k-set K of 1..T with
// k from prizeFloor up, the number of stored lines that contain K. With them the walk
// gets sum over lines of C(hits, k) for a subset without looking at a single line.
//
// Sizes below j (and j itself when j < pickSize) are dense tables, one count per k-set
// at its setIndex. For a pass of pickSize numbers the top count is "lines equal to the
// subset": a table for it would have a slot for every possible line, so the lines are
// kept instead, sorted by their first pickSize - 1 numbers, in the order the walk
// meets them.
//
// Built once per pass; the walk only reads them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "core/system_store.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"

namespace sysproof::fast {

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

template <class T>
using ZeroedArray = std::unique_ptr<T[], FreeDeleter>;

// calloc rather than a vector: pages that no count lands in are never touched, and
// a failure shows as a null pointer instead of an exception.
template <class T>
ZeroedArray<T> allocateZeroed(std::size_t count) {
    return ZeroedArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

// A line of the sparse top: the table index of its first J - 1 numbers, shifted left
// by 6, with T minus its last number in the low bits.
using TopKey = std::uint32_t;
inline constexpr int topOffsetBits = 6;
inline constexpr TopKey topOffsetMask = (TopKey{1} << topOffsetBits) - 1;

// term[i][t]: what number i of a line adds to a set index as the set's t-th largest.
template <class P>
using LineTerms = std::int32_t[P::pickSize][P::pickSize + 1];

// Adds the line to the count of each of its K-sets whose index falls in
// low..low + width - 1.
template <class P, int K, class Count>
void countSetsOfSize(const LineTerms<P>& term, Count* table, std::int32_t low,
                     std::uint32_t width) {
    for (const auto& positions : PositionsOfSize<P::pickSize, K>::lists) {
        // The smallest chosen number is the K-th largest of the set.
        std::int32_t index = 0;
        for (int k = 0; k < K; ++k) {
            index += term[positions[k]][K - k];
        }
        if (static_cast<std::uint32_t>(index - low) < width) {
            ++table[index];
        }
    }
}

// Count is the type of one count: 16 bits halve the tables (and the pages to fault in
// and the bytes the walk reads) whenever no count can exceed it, that is with at most
// 65,535 lines.
template <class P, int J, class Count>
class CountTables {
    using Shape = PassShape<P, J>;

  public:
    static constexpr int denseCount = Shape::denseHigh - Shape::floor + 1;

    static_assert((binomial(P::poolSize, J - 1) << topOffsetBits) < (std::int64_t{1} << 32),
                  "a top key holds a prefix index and an offset");

    // Reserves everything, all counts 0. Returns false when the memory cannot be had.
    bool allocate(std::int32_t lineCount, int highest) {
        highest_ = highest;
        for (int d = 0; d < denseCount; ++d) {
            const int k = Shape::floor + d;
            tables_[d] = allocateZeroed<Count>(static_cast<std::size_t>(Choose<P>::of(highest, k)) +
                                               laneCount);
            if (!tables_[d]) {
                return false;
            }
        }
        if constexpr (Shape::sparseTop) {
            // One spare key at the end stops every scan: no line's prefix has index 0,
            // because that prefix ends in T and leaves no room for a last number.
            top_ = allocateZeroed<TopKey>(static_cast<std::size_t>(lineCount) + 1);
            if (!top_) {
                return false;
            }
            topCount_ = lineCount;
        }
        return true;
    }

    // Counts share `part` of `parts`: every line's sets whose index falls in that part
    // of each table, and the top keys of that part of the lines. Parts touch disjoint
    // memory, so they may be counted at the same time on different threads; each then
    // increments only within a slice of the tables, which stays in its core's cache.
    void countShare(const LinesView& lines, int part, int parts) {
        std::int32_t low[denseCount];
        std::uint32_t width[denseCount];
        for (int d = 0; d < denseCount; ++d) {
            const std::int64_t size = Choose<P>::of(highest_, Shape::floor + d);
            low[d] = static_cast<std::int32_t>(size * part / parts);
            width[d] = static_cast<std::uint32_t>(size * (part + 1) / parts - low[d]);
        }
        const std::int32_t* line = lines.numbers;
        for (std::int32_t r = 0; r < lines.count; ++r, line += lines.stride) {
            LineTerms<P> term;
            termsOf(line, term);
            [&]<int... D>(std::integer_sequence<int, D...>) {
                (countSetsOfSize<P, Shape::floor + D>(term, tables_[D].get(), low[D], width[D]),
                 ...);
            }
            (std::make_integer_sequence<int, denseCount>{});
        }
        if constexpr (Shape::sparseTop) {
            const std::int32_t first =
                static_cast<std::int32_t>(static_cast<std::int64_t>(lines.count) * part / parts);
            const std::int32_t end = static_cast<std::int32_t>(
                static_cast<std::int64_t>(lines.count) * (part + 1) / parts);
            line = lines.line(first);
            for (std::int32_t r = first; r < end; ++r, line += lines.stride) {
                const std::int32_t prefix = setIndex<P>(line, J - 1, highest_);
                top_[r] = (static_cast<TopKey>(prefix) << topOffsetBits) |
                          static_cast<TopKey>(highest_ - line[J - 1]);
            }
        }
    }

    // After every share is counted, on one thread.
    void finish() {
        if constexpr (Shape::sparseTop) {
            std::sort(top_.get(), top_.get() + topCount_, std::greater<TopKey>());
            top_[topCount_] = 0;
        }
    }

    // Counts of the k-sets, k in prizeFloor..denseHigh, at setIndex plus spare lanes.
    const Count* table(int k) const { return tables_[k - Shape::floor].get(); }

    // Every line's top key, largest first, then the 0 that ends each scan.
    const TopKey* topKeys() const { return top_.get(); }
    std::int32_t topCount() const { return topCount_; }

  private:
    void termsOf(const std::int32_t* line, LineTerms<P>& term) const {
        for (int i = 0; i < P::pickSize; ++i) {
            for (int t = 0; t <= P::pickSize; ++t) {
                term[i][t] = Choose<P>::of(highest_ - line[i], t);
            }
        }
    }

    int highest_ = 0;
    std::array<ZeroedArray<Count>, denseCount> tables_;
    ZeroedArray<TopKey> top_;
    std::int32_t topCount_ = 0;
};

}  // namespace sysproof::fast
