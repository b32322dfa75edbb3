#pragma once

// The test the sweep makes for every group of candidate last numbers: does any of them
// need a closer look, being bad or before the worst so far?

#include <cstdint>
#include <cstring>

#include "verify/fast/shape.h"

namespace sysproof::fast {

// Four lanes side by side, as the compiler's vector extension: the comparisons below stay
// whole-register operations however the code around them is arranged.
using Lanes4 = std::int32_t __attribute__((vector_size(16)));

// acc[mi][i]: moment mi of candidate i; candidates from u0 + i = span on are padding.
// Bad candidates have all moments 0 and so always come before a good worst.
template <int MomentCount>
[[gnu::always_inline]] inline bool anyBeforeWorst(const std::int32_t (&acc)[MomentCount][laneCount],
                                                  const std::int32_t* worst, int u0, int span) {
    static_assert(laneCount == 8, "two halves of four lanes");
    // Lane flags as all ones or zero, built from the bottom moment up, one compare and
    // blend per moment across all lanes.
    Lanes4 low;
    Lanes4 high;
    std::memcpy(&low, acc[0], sizeof low);
    std::memcpy(&high, acc[0] + 4, sizeof high);
    Lanes4 beforeLow = low < worst[0];
    Lanes4 beforeHigh = high < worst[0];
    for (int mi = 1; mi < MomentCount; ++mi) {
        const std::int32_t w = worst[mi];
        std::memcpy(&low, acc[mi], sizeof low);
        std::memcpy(&high, acc[mi] + 4, sizeof high);
        beforeLow = (low < w) | ((low == w) & beforeLow);
        beforeHigh = (high < w) | ((high == w) & beforeHigh);
    }
    const Lanes4 lane = {0, 1, 2, 3};
    const std::int32_t room = span - u0;
    const Lanes4 any = (beforeLow & (lane < room)) | (beforeHigh & (lane + 4 < room));
    return (any[0] | any[1] | any[2] | any[3]) != 0;
}

}  // namespace sysproof::fast
