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

// The K-subsets of N positions as lists of positions, ascending, grouped by their first
// (smallest) position: the lists starting at p are lists[start[p]] to lists[start[p + 1]].
template <int N, int K>
struct PositionsByFirst {
    using Lists = PositionsOfSize<N, K>;
    static constexpr std::array<typename Lists::Positions, Lists::count> lists = [] {
        std::array<typename Lists::Positions, Lists::count> sorted{};
        int n = 0;
        for (int p = 0; p < N; ++p) {
            for (const auto& list : Lists::lists) {
                if (list[0] == p) {
                    sorted[n++] = list;
                }
            }
        }
        return sorted;
    }();
    static constexpr std::array<int, N + 1> start = [] {
        std::array<int, N + 1> first{};
        for (int p = 0; p < N; ++p) {
            first[p + 1] = first[p];
            for (const auto& list : Lists::lists) {
                first[p + 1] += list[0] == p ? 1 : 0;
            }
        }
        return first;
    }();
};

// Adds the line to the count of each of its K-sets whose smallest number is at
// position First.
template <class P, int K, int First, class Count>
void countSetsFrom(const LineTerms<P>& term, Count* table) {
    using Sets = PositionsByFirst<P::pickSize, K>;
    // The smallest chosen number is the K-th largest of the set.
    const std::int32_t head = term[First][K];
    for (int n = Sets::start[First]; n < Sets::start[First + 1]; ++n) {
        std::int32_t index = head;
        for (int k = 1; k < K; ++k) {
            index += term[Sets::lists[n][k]][K - k];
        }
        ++table[index];
    }
}

// Adds the line to the count of each of its K-sets whose smallest number is at one of
// the positions from..to-1. Every position is a case of its own: the compiler unrolls
// the sets of each.
template <class P, int K, class Count>
void countSetsOfSize(const LineTerms<P>& term, int from, int to, Count* table) {
    [&]<int... First>(std::integer_sequence<int, First...>) {
        ((First >= from && First < to ? countSetsFrom<P, K, First>(term, table) : void()), ...);
    }
    (std::make_integer_sequence<int, P::pickSize - K + 1>{});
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
            // Zeroed by the parts of the counting, each its own slice.
            tables_[d] = allocateUninitialized<Count>(denseEntries(d, highest));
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

    // The numbers a part of the counting is given: the sets whose smallest rank lies
    // in first..last, in every table. Parts of different ranks share no count, so they
    // are counted at the same time on different threads without atomic adds, each
    // zeroing and then writing its own slice of every table.
    int smallestRanks() const { return highest_ - Low + 1; }

    // What counting the sets of smallest rank a costs, in line updates: the updates a
    // line brings to them if lines were random, plus the zeroing of their slices.
    double countingWork(int a, std::int32_t lineCount) const {
        double work = 0;
        for (int k = Low; k <= Shape::denseHigh && a <= highest_ - k + 1; ++k) {
            const double sets = Choose<P>::of(highest_ - a, k - 1);
            const double perSet = static_cast<double>(Choose<P>::of(P::pickSize, k)) * lineCount /
                                  Choose<P>::of(highest_, k);
            work += sets * (perSet + zeroingWork);
        }
        return work;
    }

    void countRanks(const LinesView& lines, int first, int last) {
        zeroRanks(first, last);
        for (std::int32_t r = 0; r < lines.count; ++r) {
            std::int32_t ranks[P::pickSize];
            ranksOf<P::pickSize>(lines.line(r), ranks);
            // The positions whose numbers are in range: a run, the ranks ascending.
            int from = 0;
            while (from < P::pickSize && ranks[from] < first) {
                ++from;
            }
            int to = from;
            while (to < P::pickSize && ranks[to] <= last) {
                ++to;
            }
            if (from >= std::min(to, P::pickSize - Low + 1)) {
                continue;
            }
            LineTerms<P> term;
            for (int i = from; i < P::pickSize; ++i) {
                for (int t = 0; t <= P::pickSize; ++t) {
                    term[i][t] = Choose<P>::of(highest_ - ranks[i], t);
                }
            }
            [&]<int... D>(std::integer_sequence<int, D...>) {
                (countSetsOfSize<P, Low + D>(term, from, to, tables_[D].get()), ...);
            }
            (std::make_integer_sequence<int, denseCount>{});
        }
        if constexpr (Shape::sparseTop) {
            if (topIsTable_) {
                countTopRanks(lines, first, last);
            }
        }
    }

    // Whether the sparse top is kept as line keys, made by keyLines in slices of the
    // lines and merged by finish.
    bool keyed() const { return Shape::sparseTop && !topIsTable_; }

    // Keys lines first..end-1, sorted among themselves.
    void keyLines(const LinesView& lines, std::int32_t first, std::int32_t end) {
        if constexpr (Shape::sparseTop) {
            for (std::int32_t r = first; r < end; ++r) {
                std::int32_t ranks[J];
                ranksOf<J>(lines.line(r), ranks);
                const std::int32_t prefix = setIndex<P>(ranks, J - 1, highest_);
                top_[r] = (static_cast<TopKey<P>>(prefix) << topOffsetBits) |
                          static_cast<TopKey<P>>(highest_ - ranks[J - 1]);
            }
            std::sort(top_.get() + first, top_.get() + end, std::greater<TopKey<P>>());
        }
    }

    // After every part is counted, on one thread: each of the `parts` slices of the
    // lines keyed sorted its own keys, and the sorted runs are merged.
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

    // Zeroing a count costs about this many line updates.
    static constexpr double zeroingWork = 1.0 / 16;

    // Zeroes the slices of the sets of smallest rank first..last: the sets of smallest
    // rank a sit at C(T - a, k) up to C(T - a + 1, k), and the spare lanes after the
    // sets of rank 1.
    void zeroRanks(int first, int last) {
        [&]<int... D>(std::integer_sequence<int, D...>) {
            ((first <= highest_ - (Low + D) + 1 ? zeroSlice(tables_[D].get(), Low + D, first, last)
                                                : void()),
             ...);
        }
        (std::make_integer_sequence<int, denseCount>{});
    }

    void zeroSlice(Count* table, int k, int first, int last) {
        const int lastWithSets = std::min(last, highest_ - k + 1);
        const std::size_t from = Choose<P>::of(highest_ - lastWithSets, k);
        const std::size_t to = static_cast<std::size_t>(Choose<P>::of(highest_ - first + 1, k)) +
                               (first == 1 ? laneCount : 0);
        std::fill(table + from, table + to, Count{0});
    }

    template <int N>
    void ranksOf(const std::int32_t* line, std::int32_t (&ranks)[N]) const {
        for (int i = 0; i < N; ++i) {
            ranks[i] = (*rank_)[line[i]];
        }
    }

    // The lines whose smallest rank is first..last: their subsets' indices are the
    // part's own.
    void countTopRanks(const LinesView& lines, int first, int last) {
        TopCounts::Share share(topTable_);
        for (std::int32_t r = 0; r < lines.count; ++r) {
            std::int32_t ranks[J];
            ranksOf<J>(lines.line(r), ranks);
            if (ranks[0] >= first && ranks[0] <= last) {
                share.add(setIndex<P>(ranks, J, highest_));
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
