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
// depth the final number x is swept in lanes: every candidate's moments come out of a
// few row additions.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>

#include "verify/fast/equal_lines.h"
#include "verify/fast/outcome.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/fast/top_counts.h"
#include "verify/pass_progress.h"

namespace sysproof::fast {

// A policy has a lowMoment, proceed(taskIndex) (false gives the task up before its
// next sweep) and settle(acc, u0, span, subset), called for every lane group in subset
// order: acc[mi][i] is moment lowMoment + mi of the subset of `subset`'s first j - 1
// numbers and T - (u0 + i), for u0 + i < span. settle returns true to stop the walk.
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
    // The node at leafParentDepth: every y above it and every x above y.
    WalkStopKind sweepLeafLevel() {
        if (!policy_.proceed(taskIndex_)) {
            return WalkStopKind::Abandoned;
        }
        const Node& parent = nodes_[leafParentDepth];
        const int low =
            leafParentDepth > 0 ? subset_[leafParentDepth > 0 ? leafParentDepth - 1 : 0] : 0;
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
        for (int y = low + 1; y <= highest_ - 1; ++y) {
            subset_[leafParentDepth] = y;
            if (sweepY(parent, rowBase, highest_ - y)) {
                return WalkStopKind::Stopped;
            }
        }
        leavesSinceFlush_ += choose(highest_ - low, 2);
        if (leavesSinceFlush_ >= progressStep) {
            flushProgress();
        }
        return WalkStopKind::None;
    }

    // Every x above the current y; returns true when the policy stops.
    [[gnu::always_inline]] bool sweepY(const Node& parent, const Count* const* rowBase, int span) {
        const std::int32_t pairOffset = choose(span, 2);
        std::int32_t base[momentCount];
        forEachMoment([&]<int MI>() {
            base[MI] = parent.moments[MI] + rowEntry<MI, leafParentDepth>(parent, span);
        });
        if constexpr (Shape::sparseTop) {
            gatherTop(span);
        }
        // Highest offset first: that is the smallest x, the earliest subset.
        for (int u0 = ((span - 1) / laneCount) * laneCount; u0 >= 0; u0 -= laneCount) {
            std::int32_t acc[momentCount][laneCount];
            forEachMoment([&]<int MI>() {
                sumLanes<MI>(acc[MI], base[MI], parent, rowBase, pairOffset, u0);
            });
            if (policy_.settle(acc, u0, span, subset_)) {
                return true;
            }
        }
        return false;
    }

    // The lines equal to the subsets of this y, into the top row.
    void gatherTop(int span) {
        if (tables_.topIsTable()) {
            // The first subset of the sweep (offset 0, last number T): setIndex over the
            // first j - 1 numbers, with the last adding T - T = 0.
            std::int64_t first = 0;
            for (int i = 0; i < J - 1; ++i) {
                first += choose(highest_ - subset_[i], J - i);
            }
            topRow_.gather(first, span);
        } else {
            equalLines_.gather(rankPart_[1][(1 << leafParentDepth) - 1] + span);
        }
    }

    // One lane group of moment MI for the current y: its node moment, the parent's row,
    // the count rows, and for the top the lines equal to the subsets, read and cleared
    // for the next y.
    template <int MI>
    void sumLanes(std::int32_t (&lanes)[laneCount], std::int32_t base, const Node& parent,
                  const Count* const* rowBase, std::int32_t pairOffset, int u0) {
        constexpr int s = Shape::rowSize(MI);
        for (int i = 0; i < laneCount; ++i) {
            lanes[i] = base;
        }
        if constexpr (s == 0) {
            const std::int32_t* row = singles_ + u0;
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += row[i];
            }
        } else if constexpr (s <= leafParentDepth) {
            const std::int32_t* row = parent.rows[MI] + u0;
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += row[i];
            }
        }
        constexpr int first = leafRowStart<MI>();
        if constexpr (sizeof(Count) == 2 && leafRowCount<MI>() > 1) {
            // 16-bit counts come with the promise that the rows of one moment add up
            // within 16 bits (narrowRowSumsFit): summed as they are, widened once.
            Count sum[laneCount];
            for (int i = 0; i < laneCount; ++i) {
                sum[i] = rowBase[first][pairOffset + u0 + i];
            }
            for (int n = first + 1; n < first + leafRowCount<MI>(); ++n) {
                const Count* row = rowBase[n] + pairOffset + u0;
                for (int i = 0; i < laneCount; ++i) {
                    sum[i] = static_cast<Count>(sum[i] + row[i]);
                }
            }
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += sum[i];
            }
        } else {
            for (int n = first; n < first + leafRowCount<MI>(); ++n) {
                const Count* row = rowBase[n] + pairOffset + u0;
                for (int i = 0; i < laneCount; ++i) {
                    lanes[i] += row[i];
                }
            }
        }
        if constexpr (Shape::sparseTop && MI == topMoment) {
            // Copied out and cleared whole: added and cleared lane by lane, the compiler
            // cannot tell the row from the lanes and does one lane at a time.
            std::int32_t equal[laneCount];
            std::memcpy(equal, topRowData_ + u0, sizeof equal);
            std::memset(topRowData_ + u0, 0, sizeof equal);
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += equal[i];
            }
        }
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
    EqualLines<P> equalLines_;
    TopRow<P> topRow_;
    std::int32_t* topRowData_;
};

}  // namespace sysproof::fast
