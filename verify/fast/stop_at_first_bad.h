#pragma once

// The check's policy for the walk (verify/fast/walker.h): stop at the first bad subset,
// and otherwise keep the first worst one. It carries the moments from the prize floor
// up, which is all the bad test and the worst order need.

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>

#include "verify/fast/lanes.h"
#include "verify/fast/outcome.h"
#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"

namespace sysproof::fast {

template <class P, int J>
class StopAtFirstBad {
  public:
    static constexpr int lowMoment = P::prizeFloor;
    static constexpr int momentCount = PassShape<P, J, lowMoment>::momentCount;
    using Outcome = TaskOutcome<P, J>;

    // abandonAfter: the earliest task known to hold a bad subset; later tasks are
    // pointless.
    StopAtFirstBad(const std::atomic<int>& abandonAfter, int highest)
        : abandonAfter_(abandonAfter), highest_(highest) {}

    void beginTask() { std::fill(worst_, worst_ + momentCount, INT32_MAX); }

    bool proceed(int taskIndex) const {
        return abandonAfter_.load(std::memory_order_relaxed) >= taskIndex;
    }

    bool settle(const std::int32_t (&acc)[momentCount][laneCount], int p0, int pairs,
                const std::int32_t* prefix) {
        return anyBeforeWorst(acc, worst_, p0, pairs) && settleLanes(acc, p0, pairs, prefix);
    }

    // What the task leaves for the ordered reduction, after the walk stopped so.
    void endTask(WalkStopKind stop, Outcome& outcome) const {
        if (stop == WalkStopKind::Stopped) {
            outcome.state = Outcome::State::Bad;
            std::copy(badSubset_, badSubset_ + J, outcome.subset);
        } else if (stop == WalkStopKind::None) {
            outcome.state = Outcome::State::Clean;
            std::copy(worst_, worst_ + momentCount, outcome.worst);
            subsetAt(worstPrefix_, worstPair_, outcome.subset);
        } else {
            outcome.state = Outcome::State::Abandoned;
        }
    }

  private:
    // The rare lanes, one by one in subset order. Returns true at a bad subset.
    [[gnu::noinline]] bool settleLanes(const std::int32_t (&acc)[momentCount][laneCount], int p0,
                                       int pairs, const std::int32_t* prefix) {
        for (int i = laneCount - 1; i >= 0; --i) {
            const int p = p0 + i;
            if (p >= pairs) {
                continue;
            }
            std::int32_t moments[momentCount];
            for (int mi = 0; mi < momentCount; ++mi) {
                moments[mi] = acc[mi][i];
            }
            if (moments[0] == 0) {
                subsetAt(prefix, p, badSubset_);
                return true;
            }
            if (momentsBefore<momentCount>(moments, worst_)) {
                // The pair's numbers are found once, for the task's last worst.
                std::copy(moments, moments + momentCount, worst_);
                std::copy(prefix, prefix + J - 2, worstPrefix_);
                worstPair_ = p;
            }
        }
        return false;
    }

    void subsetAt(const std::int32_t* prefix, int p, std::int32_t* subset) const {
        std::copy(prefix, prefix + J - 2, subset);
        pairAt<P>(p, highest_, subset[J - 2], subset[J - 1]);
    }

    const std::atomic<int>& abandonAfter_;
    const int highest_;
    std::int32_t worst_[momentCount] = {};
    // The worst so far: its first j - 2 numbers and the offset of its last two.
    std::int32_t worstPrefix_[J > 2 ? J - 2 : 1] = {};
    std::int32_t worstPair_ = 0;
    std::int32_t badSubset_[J] = {};
};

}  // namespace sysproof::fast
