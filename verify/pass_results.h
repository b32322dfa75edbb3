#pragma once

// The records one coverage pass leaves behind; the verification run reads them after
// each pass and resets them before the next.

#include <array>
#include <cstdint>

#include "core/lottery_profile.h"

namespace sysproof {

// Slot h counts the lines holding exactly h good numbers.
using HitHistogram = std::array<std::int32_t, maxPickSize + 1>;
using WorstHistogram = std::array<std::int32_t, maxPickSize + 1>;
// Slots 1..7 hold the numbers of the first bad subset; slot 0 is unused.
using FirstBadCombination = std::array<std::int32_t, maxPickSize + 1>;

struct PassResults {
    HitHistogram hit{};
    WorstHistogram worst{};
    FirstBadCombination firstBad{};
    std::int32_t testedCount = 0;

    bool stoppedAtBadSubset() const { return firstBad[1] > 0; }
};

template <class P>
void resetPassResults(PassResults& results) {
    for (int slot = 1; slot <= maxPickSize; ++slot) {
        results.worst[slot] = P::worstSentinel;
        results.firstBad[slot] = 0;
    }
}

}  // namespace sysproof
