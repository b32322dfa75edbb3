#pragma once

// The test the sweep makes for every group of candidate last numbers: does any of them
// need a closer look, being bad or before the worst so far?

#include <cstdint>

#include "verify/fast/shape.h"

namespace sysproof::fast {

// acc[mi][i]: moment mi of candidate i; candidates from u0 + i = span on are padding.
// Bad candidates have all moments 0 and so always come before a good worst.
//
// Kept out of line: inlined into the sweep, the compiler no longer does the lanes side
// by side.
template <int MomentCount>
[[gnu::noinline]] bool anyBeforeWorst(const std::int32_t (&acc)[MomentCount][laneCount],
                                      const std::int32_t* worst, int u0, int span) {
    // Lane flags as 0/1, built from the bottom moment up, one compare and blend per
    // moment across all lanes.
    std::int32_t before[laneCount];
    for (int i = 0; i < laneCount; ++i) {
        before[i] = acc[0][i] < worst[0];
    }
    for (int mi = 1; mi < MomentCount; ++mi) {
        const std::int32_t w = worst[mi];
        for (int i = 0; i < laneCount; ++i) {
            before[i] = (acc[mi][i] < w) | ((acc[mi][i] == w) & before[i]);
        }
    }
    std::int32_t any = 0;
    for (int i = 0; i < laneCount; ++i) {
        any |= before[i] & (u0 + i < span);
    }
    return any != 0;
}

}  // namespace sysproof::fast
