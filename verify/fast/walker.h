#pragma once

// The fast engine's walk over the j-subsets below one task prefix, in lexicographic
// order, on one thread. The check and the analysis walk alike; what is done with each
// subset's moments (stop at the first bad one and keep the worst, or tally every one)
// is the Policy's.
//
// Instead of histograms it carries binomial moments: for a set S of good numbers,
// M_k(S) = sum over lines of C(hits, k) = sum over the k-subsets K of S of count(K),
// for k from the policy's lowMoment to j. The moments decide everything a pass needs:
//  - S is bad exactly when M_prizeFloor(S) is 0;
//  - the hit counts from j down to the lowest moment follow from the moments by a
//    triangular relation, so two subsets compare in the pass's order (top hit level
//    first) exactly as their moment vectors compare from M_j down;
//  - from M_1 up they give the whole histogram by binomial inversion.
//
// For a node Q of the walk (a prefix of the subset) it keeps M_k(Q) and, for every
// candidate next number x, the row R_s(Q)[T - x] = sum over the s-subsets K of Q of
// count(K + x), s = k - 1. Adding y to Q adds, per s, the count rows of the sets
// K'' + y + x over the (s-1)-subsets K'' of Q, which are contiguous in the tables.
// R_0 is the same for every Q: the counts of the single numbers. At the last-but-one
// depth (the leaf parent) the last two numbers y < x are swept together in lanes, by
// their pair offset: every subset's moments come out of a few row additions.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

#include "verify/fast/equal_lines.h"
#include "verify/fast/lanes.h"
#include "verify/fast/outcome.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/fast/top_counts.h"
#include "verify/pass_progress.h"

namespace sysproof::fast {

// A policy has a lowMoment, proceed(taskIndex) (false gives the task up before its
// next sweep) and settle(acc, p0, pairs, prefix), called for every lane group in subset
// order: acc[mi][i] is moment lowMoment + mi of the subset of `prefix`'s first j - 2
// numbers and the pair at offset p0 + i (pairAt, verify/fast/ranks.h), for
// p0 + i < pairs. settle returns true to stop the walk.
template <class P, int J, class Count, class Policy>
class MomentWalker {
    using Shape = PassShape<P, J, Policy::lowMoment>;
    using Tables = CountTables<P, J, Shape::low, Count>;
    static constexpr int momentCount = Shape::momentCount;
    static constexpr int leafParentDepth = Shape::leafParentDepth;
    static constexpr int rowLength = Shape::rowLength;
    static constexpr int topMoment = momentCount - 1;

  public:
    template <class... PolicyArgs>
    MomentWalker(const Tables& tables, int highest, PassProgress* progress,
                 PolicyArgs&&... policyArgs)
        : policy_(std::forward<PolicyArgs>(policyArgs)...),
          tables_(tables),
          highest_(highest),
          progress_(progress),
          equalLines_(tables.topKeys(), tables.topCount()),
          topRow_(tables.topTable()),
          topRowData_(tables.topIsTable() ? topRow_.row() : equalLines_.row()) {}

    MomentWalker(const MomentWalker&) = delete;
    MomentWalker& operator=(const MomentWalker&) = delete;

    Policy& policy() { return policy_; }

    // Walks every subset that starts with `prefix`, of `depth` numbers (at most the
    // leaf parent's depth).
    WalkStopKind runTask(int taskIndex, const std::int32_t* prefix, int depth) {
        taskIndex_ = taskIndex;
        if constexpr (Shape::low == 1) {
            // Taken here, not when the walker is made: a walker may be made while the
            // tables are still being counted.
            for (int u = 0; u < highest_; ++u) {
                singles_[u] = tables_.table(1)[u];
            }
        }
        equalLines_.restart();
        const WalkStopKind stop = enterPrefix<0>(prefix, depth);
        flushProgress();
        return stop;
    }

  private:
    struct Node {
        std::int32_t moments[momentCount];
        std::int32_t rows[momentCount][rowLength];
    };

    static constexpr std::int32_t choose(int n, int r) { return Choose<P>::of(n, r); }

    template <class F>
    static void forEachMoment(F&& f) {
        [&]<int... MI>(std::integer_sequence<int, MI...>) {
            (f.template operator()<MI>(), ...);
        }
        (std::make_integer_sequence<int, momentCount>{});
    }

    // R_s(node)[at] of moment MI, from the node's rows or, for s = 0, the singles.
    template <int MI, int D>
    std::int32_t rowEntry(const Node& node, int at) const {
        constexpr int s = Shape::rowSize(MI);
        if constexpr (s == 0) {
            return singles_[at];
        } else if constexpr (s <= D) {
            return node.rows[MI][at];
        } else {
            return 0;
        }
    }

    template <int D>
    WalkStopKind enterPrefix(const std::int32_t* prefix, int depth) {
        if constexpr (D < leafParentDepth) {
            if (D < depth) {
                enter<D + 1>(prefix[D]);
                return enterPrefix<D + 1>(prefix, depth);
            }
        }
        return walk<D>();
    }

    // Q = (node at depth D - 1) + y becomes the node at depth D.
    template <int D>
    void enter(int y) {
        static_assert(D >= 1 && D <= leafParentDepth);
        const Node& parent = nodes_[D - 1];
        Node& node = nodes_[D];
        subset_[D - 1] = y;
        const int span = highest_ - y;  // candidates above y, at row offsets 0..span-1
        const std::int32_t pairOffset = choose(span, 2);
        forEachMoment([&]<int MI>() { enterMoment<D, MI>(parent, node, span, pairOffset); });
        // Carry the rank parts of the new subsets of Q (those that hold y).
        constexpr int newBit = 1 << (D - 1);
        for (int r = 1; r <= J - D; ++r) {
            const std::int32_t own = choose(span, r + 1);
            for (int mask = 0; mask < newBit; ++mask) {
                rankPart_[r][mask | newBit] = own + rankPart_[r + 1][mask];
            }
        }
    }

    template <int D, int MI>
    void enterMoment(const Node& parent, Node& node, int span, std::int32_t pairOffset) {
        constexpr int s = Shape::rowSize(MI);
        node.moments[MI] = parent.moments[MI] + rowEntry<MI, D - 1>(parent, span);
        if constexpr (s >= 1 && s <= D) {
            std::int32_t* out = node.rows[MI];
            for (int u0 = 0; u0 < span; u0 += laneCount) {
                for (int i = 0; i < laneCount; ++i) {
                    out[u0 + i] = s <= D - 1 ? parent.rows[MI][u0 + i] : 0;
                }
            }
            // The sets K'' + y + x, K'' an (s-1)-subset of the parent.
            const Count* table = tables_.table(s + 1);
            for (const std::uint8_t mask : MasksOfSize<D - 1, s - 1>::masks) {
                const Count* row = table + rankPart_[2][mask] + pairOffset;
                for (int u0 = 0; u0 < span; u0 += laneCount) {
                    for (int i = 0; i < laneCount; ++i) {
                        out[u0 + i] += row[u0 + i];
                    }
                }
            }
        }
    }

    template <int D>
    WalkStopKind walk() {
        if constexpr (D == leafParentDepth) {
            return sweepLeafLevel();
        } else {
            const int limit = highest_ - J + D + 1;
            for (int y = D > 0 ? subset_[D > 0 ? D - 1 : 0] + 1 : 1; y <= limit; ++y) {
                enter<D + 1>(y);
                const WalkStopKind stop = walk<D + 1>();
                if (stop != WalkStopKind::None) {
                    return stop;
                }
            }
            return WalkStopKind::None;
        }
    }

    // The last two numbers y < x need, per moment k, the table rows of the sets
    // K'' + y + x over the (k-2)-subsets K'' of the leaf parent; the top of a pickSize
    // pass comes from the equal lines instead.
    template <int MI>
    using LeafMasks = MasksOfSize<leafParentDepth, Shape::low + MI - 2>;

    template <int MI>
    static constexpr int leafRowCount() {
        if constexpr (Shape::sparseTop && MI == topMoment) {
            return 0;
        } else {
            return LeafMasks<MI>::count;
        }
    }
    template <int MI>
    static constexpr int leafRowStart() {
        if constexpr (MI == 0) {
            return 0;
        } else {
            return leafRowStart<MI - 1>() + leafRowCount<MI - 1>();
        }
    }
    static constexpr int leafRowTotal = leafRowStart<topMoment>() + leafRowCount<topMoment>();
    template <int... MI>
    static constexpr int mostLeafRows(std::integer_sequence<int, MI...>) {
        return std::max({0, leafRowCount<MI>()...});
    }

  public:
    // Whether the count rows the sweep adds up for one moment stay within 16 bits, as a
    // walk over 16-bit counts takes for granted. Each is the count of a set, never above
    // the lines that hold any one number of it.
    static bool rowSumsFitSixteenBits(const LinesView& lines) {
        constexpr std::int64_t most = mostLeafRows(std::make_integer_sequence<int, momentCount>{});
        constexpr std::int64_t limit = 65535;
        if (most * lines.count <= limit) {
            return true;
        }
        std::int32_t holding[P::poolSize + 1] = {};
        std::int32_t busiest = 0;
        for (std::int32_t r = 0; r < lines.count; ++r) {
            const std::int32_t* line = lines.line(r);
            for (int i = 0; i < P::pickSize; ++i) {
                busiest = std::max(busiest, ++holding[line[i]]);
            }
        }
        return most * busiest <= limit;
    }

  private:
    // The moments whose node terms, M_k(Q) + R_(k-1)(Q)[T - y] + R_(k-1)(Q)[T - x] for the
    // leaf parent Q, change with y and x: those with a row at the leaf parent (the
    // others add M_k(Q) alone).
    static constexpr int pairTermMoments = [] {
        int n = 0;
        while (n < momentCount && Shape::rowSize(n) <= leafParentDepth) {
            ++n;
        }
        return n;
    }();
    static constexpr int pairRowLength = pairRowLengthOf<P>;

    // R_(k-1) of the leaf parent by T - x: its row, or for s = 0 the singles.
    template <int MI>
    const std::int32_t* nodeRow(const Node& parent) const {
        if constexpr (Shape::rowSize(MI) == 0) {
            return singles_;
        } else {
            return parent.rows[MI];
        }
    }

    // The node terms of every moment that has them, for every pair below the leaf
    // parent, by pair offset C(s, 2) + u with s = T - y and u = T - x < s. The runs of
    // one y are written from the smallest offset up, each in whole lane groups: what a
    // group writes past its run is written over by the next. Most runs are one group,
    // which adds the same first lanes of the row to each run's own term.
    void spreadNodeTerms(const Node& parent, int room) {
        Lanes8 head[pairTermMoments > 0 ? pairTermMoments : 1];
        forEachPairTerm([&]<int MI>() { head[MI] = lanesAt(nodeRow<MI>(parent)); });
        std::int32_t run = 0;  // C(s, 2)
        for (int s = 1; s < room; run += s, ++s) {
            forEachPairTerm([&]<int MI>() {
                const std::int32_t* row = nodeRow<MI>(parent);
                const Lanes8 base = lanesOf(parent.moments[MI] + row[s]);
                std::int32_t* out = pairTerms_[MI] + run;
                storeLanes(out, base + head[MI]);
                for (int u0 = laneCount; u0 < s; u0 += laneCount) {
                    storeLanes(out + u0, base + lanesAt(row + u0));
                }
            });
        }
    }

    template <class F>
    static void forEachPairTerm(F&& f) {
        [&]<int... MI>(std::integer_sequence<int, MI...>) {
            (f.template operator()<MI>(), ...);
        }
        (std::make_integer_sequence<int, pairTermMoments>{});
    }

    // The node at leafParentDepth: every pair y < x above it, as one run of pair offsets
    // from C(T - low, 2) - 1 (the smallest y and x, the earliest subset) down to 0. A
    // table row of the sets K'' + y + x is that run too, so lanes go across the ys.
    WalkStopKind sweepLeafLevel() {
        if (!policy_.proceed(taskIndex_)) {
            return WalkStopKind::Abandoned;
        }
        const Node& parent = nodes_[leafParentDepth];
        const int low =
            leafParentDepth > 0 ? subset_[leafParentDepth > 0 ? leafParentDepth - 1 : 0] : 0;
        const int room = highest_ - low;
        const std::int32_t pairs = choose(room, 2);
        const Count* rowBase[leafRowTotal > 0 ? leafRowTotal : 1];
        forEachMoment([&]<int MI>() {
            if constexpr (leafRowCount<MI>() > 0) {
                const Count* table = tables_.table(Shape::low + MI);
                int n = leafRowStart<MI>();
                for (const std::uint8_t mask : LeafMasks<MI>::masks) {
                    rowBase[n++] = table + rankPart_[2][mask];
                }
            }
        });
        spreadNodeTerms(parent, room);
        if constexpr (Shape::sparseTop) {
            gatherTop(room, pairs);
        }
        for (int p0 = ((pairs - 1) / laneCount) * laneCount; p0 >= 0; p0 -= laneCount) {
            std::int32_t acc[momentCount][laneCount];
            forEachMoment([&]<int MI>() { sumLanes<MI>(acc[MI], parent, rowBase, p0); });
            if (policy_.settle(acc, p0, pairs, subset_)) {
                if constexpr (Shape::sparseTop) {
                    // The lanes not yet read, for whichever task comes next.
                    std::fill(topRowData_, topRowData_ + p0 + laneCount, 0);
                }
                return WalkStopKind::Stopped;
            }
        }
        leavesSinceFlush_ += pairs;
        if (leavesSinceFlush_ >= progressStep) {
            flushProgress();
        }
        return WalkStopKind::None;
    }

    // The lines equal to the subsets of this leaf parent, into the top row.
    void gatherTop(int room, std::int32_t pairs) {
        if (tables_.topIsTable()) {
            // The first pair (offset 0, the last two numbers T - 1 and T) adds
            // C(1, 2) + 0 = 0 to the leaf parent's part of the index.
            std::int64_t first = 0;
            for (int i = 0; i < leafParentDepth; ++i) {
                first += choose(highest_ - subset_[i], J - i);
            }
            topRow_.gather(first, pairs);
        } else {
            equalLines_.gather(rankPart_[1][(1 << leafParentDepth) - 1], room);
        }
    }

    // One lane group of moment MI: its node terms, the count rows, and for the top the
    // lines equal to the subsets, read and cleared for the next leaf parent.
    template <int MI>
    [[gnu::always_inline]] void sumLanes(std::int32_t (&out)[laneCount], const Node& parent,
                                         const Count* const* rowBase, int p0) {
        Lanes8 lanes;
        if constexpr (MI < pairTermMoments) {
            lanes = lanesAt(pairTerms_[MI] + p0);
        } else {
            lanes = lanesOf(parent.moments[MI]);
        }
        constexpr int first = leafRowStart<MI>();
        if constexpr (sizeof(Count) == 2 && leafRowCount<MI>() > 1) {
            // 16-bit counts come with the promise that the rows of one moment add up
            // within 16 bits (narrowRowSumsFit): summed as they are, widened once.
            Narrow8 sum = narrowAt(rowBase[first] + p0);
            for (int n = first + 1; n < first + leafRowCount<MI>(); ++n) {
                sum += narrowAt(rowBase[n] + p0);
            }
            lanes = lanes + widened(sum);
        } else {
            for (int n = first; n < first + leafRowCount<MI>(); ++n) {
                lanes = lanes + countLanesAt(rowBase[n] + p0);
            }
        }
        if constexpr (Shape::sparseTop && MI == topMoment) {
            // Read and cleared whole, as vectors: lane by lane, the compiler cannot tell
            // the row from the lanes and does one lane at a time.
            std::int32_t* equal = topRowData_ + p0;
            lanes = lanes + lanesAt(equal);
            storeLanes(equal, lanesOf(0));
        }
        storeLanes(out, lanes);
    }

    void flushProgress() {
        if (progress_ != nullptr && leavesSinceFlush_ > 0) {
            progress_->done.fetch_add(leavesSinceFlush_, std::memory_order_relaxed);
        }
        leavesSinceFlush_ = 0;
    }

    static constexpr std::int64_t progressStep = std::int64_t{1} << 16;

    Policy policy_;
    const Tables& tables_;
    const int highest_;
    PassProgress* const progress_;

    int taskIndex_ = 0;
    std::int64_t leavesSinceFlush_ = 0;
    // nodes_[d]: the prefix of d numbers; nodes_[0] is the empty set, all zeros.
    Node nodes_[leafParentDepth + 1] = {};
    // rankPart_[r][mask]: sum over the numbers of that subset of the current prefix of
    // C(T - a, t + r), a its t-th largest. With r = 2 it places a set under y and x in
    // a table; r = 1 of the whole leaf parent places it under y among the top keys.
    std::int32_t rankPart_[J + 2][1 << leafParentDepth] = {};
    std::int32_t subset_[J] = {};
    // singles_[T - x]: lines holding x, R_0 of every node, when the moments start at 1.
    std::int32_t singles_[Shape::low == 1 ? rowLength : 1] = {};
    // pairTerms_[mi][p]: the node terms of moment mi for pair offset p of the leaf parent.
    std::int32_t pairTerms_[pairTermMoments > 0 ? pairTermMoments : 1][pairRowLength] = {};
    EqualLines<P> equalLines_;
    TopRow<P> topRow_;
    std::int32_t* topRowData_;
};

}  // namespace sysproof::fast
