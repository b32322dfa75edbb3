#pragma once

// How a pass judges the histogram of one subset, whichever engine made it: the subset is
// bad when no line holds prizeFloor or more of its numbers, and otherwise the new worst
// when its histogram comes first from the top slot down to prizeFloor.

#include "core/lottery_profile.h"
#include "verify/pass_results.h"

namespace sysproof {

// Judges results.hit against results.worst. A bad subset leaves every worst slot 0 and
// returns true; a new worst copies every slot from 1 up.
template <class P>
bool judgeHistogram(PassResults& results) {
    const HitHistogram& hit = results.hit;
    bool bad = true;
    for (int slot = P::pickSize; slot >= P::prizeFloor; --slot) {
        bad = bad && hit[slot] == 0;
    }
    if (bad) {
        for (int slot = 0; slot <= P::pickSize; ++slot) {
            results.worst[slot] = 0;
        }
        return true;
    }
    for (int slot = P::pickSize; slot >= P::prizeFloor; --slot) {
        if (hit[slot] != results.worst[slot]) {
            if (hit[slot] < results.worst[slot]) {
                for (int copy = 1; copy <= P::pickSize; ++copy) {
                    results.worst[copy] = hit[copy];
                }
            }
            break;
        }
    }
    return false;
}

}  // namespace sysproof
