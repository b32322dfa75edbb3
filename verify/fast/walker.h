#pragma once

// The fast engine's walk over the j-subsets below one task prefix, in lexicographic
// order, on one thread.
//
// Instead of histograms it carries binomial moments: for a set S of good numbers,
// M_k(S) = sum over lines of C(hits, k) = sum over the k-subsets K of S of count(K).
// The moments for k = prizeFloor..j decide everything the pass needs:
//  - S is bad exactly when M_prizeFloor(S) is 0;
//  - the hit counts from j down to prizeFloor follow from the moments by a triangular
//    relation (h_k = M_k minus multiples of the h above k), so two subsets compare in
//    the pass's order (top hit level first) exactly as their moment vectors compare
//    from M_j down to M_prizeFloor.
//
// For a node Q of the walk (a prefix of the subset) it keeps M_k(Q) and, for every
// candidate next number x, the row R_s(Q)[T - x] = sum over the s-subsets K of Q of
// count(K + x), s = k - 1. Adding y to Q adds, per s, the count rows of the sets
// K'' + y + x over the (s-1)-subsets K'' of Q, which are contiguous in the tables.
// At the last-but-one depth the final number x is swept in lanes: every candidate's
// moments come out of a few row additions.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

#include "verify/fast/equal_lines.h"
#include "verify/fast/lanes.h"
#include "verify/fast/outcome.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/pass_progress.h"

namespace sysproof::fast {

template <class P, int J, class Count>
class MomentWalker {
    using Shape = PassShape<P, J>;
    using Tables = CountTables<P, J, Count>;
    using Outcome = TaskOutcome<P, J>;
    static constexpr int momentCount = Shape::momentCount;
    static constexpr int leafParentDepth = Shape::leafParentDepth;
    static constexpr int rowLength = Shape::rowLength;
    static constexpr int topMoment = momentCount - 1;

  public:
    enum class Stop { None, Bad, Abandoned };

    MomentWalker(const Tables& tables, int highest, const std::atomic<int>& abandonAfter,
                 PassProgress* progress)
        : tables_(tables),
          highest_(highest),
          abandonAfter_(abandonAfter),
          progress_(progress),
          equalLines_(tables.topKeys(), tables.topCount()) {}

    MomentWalker(const MomentWalker&) = delete;
    MomentWalker& operator=(const MomentWalker&) = delete;

    // Walks every subset that starts with `prefix` (taskDepth numbers).
    void runTask(int taskIndex, const std::int32_t* prefix, Outcome& outcome) {
        taskIndex_ = taskIndex;
        for (int mi = 0; mi < momentCount; ++mi) {
            worst_[mi] = INT32_MAX;
        }
        equalLines_.restart();

        enter<1>(prefix[0]);
        if constexpr (Shape::taskDepth == 2) {
            enter<2>(prefix[1]);
        }
        const Stop stop = walk<Shape::taskDepth>();
        if (stop == Stop::Bad) {
            outcome.state = Outcome::State::Bad;
            std::copy(badSubset_, badSubset_ + J, outcome.subset);
        } else if (stop == Stop::None) {
            outcome.state = Outcome::State::Clean;
            std::copy(worst_, worst_ + momentCount, outcome.worst);
            std::copy(worstSubset_, worstSubset_ + J, outcome.subset);
        } else {
            outcome.state = Outcome::State::Abandoned;
        }
        flushProgress();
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
        constexpr bool parentHasRow = s <= D - 1;
        node.moments[MI] = parent.moments[MI] + (parentHasRow ? parent.rows[MI][span] : 0);
        if constexpr (s <= D) {
            std::int32_t* out = node.rows[MI];
            for (int u0 = 0; u0 < span; u0 += laneCount) {
                for (int i = 0; i < laneCount; ++i) {
                    out[u0 + i] = parentHasRow ? parent.rows[MI][u0 + i] : 0;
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
    Stop walk() {
        if constexpr (D == leafParentDepth) {
            return sweepLeafLevel();
        } else {
            const int limit = highest_ - J + D + 1;
            for (int y = subset_[D - 1] + 1; y <= limit; ++y) {
                enter<D + 1>(y);
                const Stop stop = walk<D + 1>();
                if (stop != Stop::None) {
                    return stop;
                }
            }
            return Stop::None;
        }
    }

    // The last two numbers y < x need, per moment k, the table rows of the sets
    // K'' + y + x over the (k-2)-subsets K'' of the leaf parent.
    template <int MI>
    using LeafMasks = MasksOfSize<leafParentDepth, Shape::floor + MI - 2>;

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

    // The node at leafParentDepth: every y above it and every x above y.
    Stop sweepLeafLevel() {
        if (abandonAfter_.load(std::memory_order_relaxed) < taskIndex_) {
            return Stop::Abandoned;
        }
        const Node& parent = nodes_[leafParentDepth];
        const int low = subset_[leafParentDepth - 1];

        const Count* rowBase[leafRowTotal > 0 ? leafRowTotal : 1];
        forEachMoment([&]<int MI>() {
            if constexpr (leafRowCount<MI>() > 0) {
                const Count* table = tables_.table(Shape::floor + MI);
                int n = leafRowStart<MI>();
                for (const std::uint8_t mask : LeafMasks<MI>::masks) {
                    rowBase[n++] = table + rankPart_[2][mask];
                }
            }
        });
        const std::int32_t prefixPart = rankPart_[1][(1 << leafParentDepth) - 1];

        for (int y = low + 1; y <= highest_ - 1; ++y) {
            subset_[leafParentDepth] = y;
            const int span = highest_ - y;
            const std::int32_t pairOffset = choose(span, 2);
            std::int32_t base[momentCount];
            for (int mi = 0; mi < momentCount; ++mi) {
                const bool parentHasRow = Shape::rowSize(mi) <= leafParentDepth;
                base[mi] = parent.moments[mi] + (parentHasRow ? parent.rows[mi][span] : 0);
            }
            if constexpr (Shape::sparseTop) {
                equalLines_.gather(prefixPart + span);
            }
            // Highest offset first: that is the smallest x, the earliest subset.
            for (int u0 = ((span - 1) / laneCount) * laneCount; u0 >= 0; u0 -= laneCount) {
                std::int32_t acc[momentCount][laneCount];
                forEachMoment([&]<int MI>() {
                    sumLanes<MI>(acc[MI], base[MI], parent, rowBase, pairOffset, u0);
                });
                if (anyBeforeWorst(acc, worst_, u0, span) && settleLanes(acc, u0, span)) {
                    return Stop::Bad;
                }
            }
        }
        leavesSinceFlush_ += choose(highest_ - low, 2);
        if (leavesSinceFlush_ >= progressStep) {
            flushProgress();
        }
        return Stop::None;
    }

    // One lane group of moment MI for the current y: its node moment, the parent's row,
    // the count rows, and for the top the lines equal to the subsets, read and cleared
    // for the next y.
    template <int MI>
    void sumLanes(std::int32_t (&lanes)[laneCount], std::int32_t base, const Node& parent,
                  const Count* const* rowBase, std::int32_t pairOffset, int u0) {
        for (int i = 0; i < laneCount; ++i) {
            lanes[i] = base;
        }
        if constexpr (Shape::rowSize(MI) <= leafParentDepth) {
            const std::int32_t* row = parent.rows[MI] + u0;
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += row[i];
            }
        }
        constexpr int first = leafRowStart<MI>();
        for (int n = first; n < first + leafRowCount<MI>(); ++n) {
            const Count* row = rowBase[n] + pairOffset + u0;
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += row[i];
            }
        }
        if constexpr (Shape::sparseTop && MI == topMoment) {
            std::int32_t* equal = equalLines_.row() + u0;
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] += equal[i];
                equal[i] = 0;
            }
        }
    }

    // The rare lanes, one by one in subset order. Returns true at a bad subset.
    [[gnu::noinline]] bool settleLanes(const std::int32_t (&acc)[momentCount][laneCount], int u0,
                                       int span) {
        for (int i = laneCount - 1; i >= 0; --i) {
            const int u = u0 + i;
            if (u >= span) {
                continue;
            }
            std::int32_t moments[momentCount];
            for (int mi = 0; mi < momentCount; ++mi) {
                moments[mi] = acc[mi][i];
            }
            if (moments[0] == 0) {
                std::copy(subset_, subset_ + J - 1, badSubset_);
                badSubset_[J - 1] = highest_ - u;
                return true;
            }
            if (momentsBefore<momentCount>(moments, worst_)) {
                std::copy(moments, moments + momentCount, worst_);
                std::copy(subset_, subset_ + J - 1, worstSubset_);
                worstSubset_[J - 1] = highest_ - u;
            }
        }
        return false;
    }

    void flushProgress() {
        if (progress_ != nullptr && leavesSinceFlush_ > 0) {
            progress_->done.fetch_add(leavesSinceFlush_, std::memory_order_relaxed);
        }
        leavesSinceFlush_ = 0;
    }

    static constexpr std::int64_t progressStep = std::int64_t{1} << 16;

    const Tables& tables_;
    const int highest_;
    const std::atomic<int>& abandonAfter_;
    PassProgress* const progress_;

    int taskIndex_ = 0;
    std::int64_t leavesSinceFlush_ = 0;
    // nodes_[d]: the prefix of d numbers; nodes_[0] is the empty set, all zeros.
    Node nodes_[leafParentDepth + 1] = {};
    // rankPart_[r][mask]: sum over the numbers of that subset of the current prefix of
    // C(T - a, t + r), a its t-th largest. With r = 2 it places a set under y and x in
    // a table; r = 1 of the whole leaf parent places it under y among the top keys.
    std::int32_t rankPart_[J + 1][1 << leafParentDepth] = {};
    std::int32_t subset_[J] = {};
    std::int32_t worst_[momentCount] = {};
    std::int32_t worstSubset_[J] = {};
    std::int32_t badSubset_[J] = {};
    EqualLines<P, J> equalLines_;
};

}  // namespace sysproof::fast
