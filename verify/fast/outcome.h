#pragma once

// How a walk over one task ended, what a task of the check leaves for the ordered
// reduction, and the order in which moment vectors compare.

#include <cstdint>

#include "verify/fast/shape.h"

namespace sysproof::fast {

// Walked to the end, stopped by its policy, or given up before its next sweep.
enum class WalkStopKind { None, Stopped, Abandoned };

// A task's first worst subset, or its first bad one, or nothing when an earlier task's
// bad subset made it pointless.
template <class P, int J>
struct TaskOutcome {
    enum class State : std::uint8_t { Abandoned, Clean, Bad };
    State state = State::Abandoned;
    std::int32_t worst[PassShape<P, J, P::prizeFloor>::momentCount] = {};  // index k - floor
    std::int32_t subset[J] = {};
};

// Whether moment vector a comes before b in the pass's order: top size first.
template <int N>
inline bool momentsBefore(const std::int32_t* a, const std::int32_t* b) {
    for (int mi = N - 1; mi >= 0; --mi) {
        if (a[mi] != b[mi]) {
            return a[mi] < b[mi];
        }
    }
    return false;
}

}  // namespace sysproof::fast
