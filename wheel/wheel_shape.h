#pragma once

// What a wheel search is asked for: lines of lineSize numbers over a list of numbers,
// and the guarantee "T if M": every M of those numbers meet some line in at least T.

#include <cstdint>
#include <string>
#include <vector>

namespace sysproof::wheel {

struct Guarantee {
    int hits = 0;   // T
    int drawn = 0;  // M
};

struct WheelShape {
    int lineSize = 0;  // K
    Guarantee guarantee;
    std::vector<std::int32_t> numbers;  // ascending, distinct, each at least 1
};

// The counts one search keeps may take at most this much memory: beyond it the shape is
// refused rather than the machine run out of memory.
inline constexpr std::int64_t countsMemoryLimit = std::int64_t{1} << 30;

// Bytes of the counts one search keeps for this shape (its lines aside).
std::int64_t countsBytes(const WheelShape& shape);

// Empty when the shape can be searched; otherwise one sentence that says why not.
std::string shapeRefusal(const WheelShape& shape);

}  // namespace sysproof::wheel
