#pragma once

// A group of lanes as whole vector registers, and the test the check's sweep makes for
// every group: does any of its subsets need a closer look, being bad or before the worst
// so far?

#include <cstdint>
#include <cstring>

#include "verify/fast/shape.h"

namespace sysproof::fast {

// Four lanes side by side, as the compiler's vector extension: the comparisons below stay
// whole-register operations however the code around them is arranged.
using Lanes4 = std::int32_t __attribute__((vector_size(16)));
// Eight 16-bit counts in one register, and four of them.
using Narrow8 = std::uint16_t __attribute__((vector_size(16)));
using Narrow4 = std::uint16_t __attribute__((vector_size(8)));

// The laneCount lanes of a group as two halves. Written out as vectors, the sweep's sums
// stay whole-register operations in every walk: left to the compiler, some walks were
// done one lane at a time.
struct Lanes8 {
    Lanes4 low;
    Lanes4 high;
};
static_assert(laneCount == 8, "a group is two halves of four lanes");

inline Lanes8 operator+(const Lanes8& a, const Lanes8& b) {
    return {a.low + b.low, a.high + b.high};
}

inline Lanes8 operator-(const Lanes8& a, const Lanes8& b) {
    return {a.low - b.low, a.high - b.high};
}

inline Lanes8 operator&(const Lanes8& a, const Lanes8& b) {
    return {a.low & b.low, a.high & b.high};
}

inline Lanes8 operator|(const Lanes8& a, const Lanes8& b) {
    return {a.low | b.low, a.high | b.high};
}

inline Lanes8 operator~(const Lanes8& a) {
    return {~a.low, ~a.high};
}

inline Lanes8 operator<<(const Lanes8& a, int bits) {
    return {a.low << bits, a.high << bits};
}

// All ones in the lanes where a > b (a == b), zero in the others.
inline Lanes8 greaterLanes(const Lanes8& a, const Lanes8& b) {
    return {a.low > b.low, a.high > b.high};
}
inline Lanes8 equalLanes(const Lanes8& a, const Lanes8& b) {
    return {a.low == b.low, a.high == b.high};
}

inline bool anyLane(const Lanes8& a) {
    // As two 64-bit halves: lane by lane it takes a shuffle and a move for each.
    const Lanes4 either = a.low | a.high;
    std::uint64_t halves[2];
    std::memcpy(halves, &either, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Lane i holds i.
inline Lanes8 laneIndices() {
    return {Lanes4{0, 1, 2, 3}, Lanes4{4, 5, 6, 7}};
}

inline Lanes8 lanesOf(std::int32_t value) {
    const Lanes4 half = {value, value, value, value};
    return {half, half};
}

inline Lanes8 lanesAt(const std::int32_t* at) {
    Lanes8 lanes;
    std::memcpy(&lanes.low, at, sizeof lanes.low);
    std::memcpy(&lanes.high, at + 4, sizeof lanes.high);
    return lanes;
}

inline void storeLanes(std::int32_t* out, const Lanes8& lanes) {
    std::memcpy(out, &lanes.low, sizeof lanes.low);
    std::memcpy(out + 4, &lanes.high, sizeof lanes.high);
}

inline Narrow8 narrowAt(const std::uint16_t* at) {
    Narrow8 lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

inline Lanes8 widened(const Narrow8& narrow) {
    Narrow4 low;
    Narrow4 high;
    std::memcpy(&low, &narrow, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&narrow) + sizeof low, sizeof high);
    return {__builtin_convertvector(low, Lanes4), __builtin_convertvector(high, Lanes4)};
}

// A group of counts of either width, as 32-bit lanes.
inline Lanes8 countLanesAt(const std::int32_t* at) {
    return lanesAt(at);
}
inline Lanes8 countLanesAt(const std::uint16_t* at) {
    return widened(narrowAt(at));
}

// acc[mi][i]: moment mi of candidate i; candidates from p0 + i = pairs on are padding.
// Bad candidates have all moments 0 and so always come before a good worst.
template <int MomentCount>
[[gnu::always_inline]] inline bool anyBeforeWorst(const std::int32_t (&acc)[MomentCount][laneCount],
                                                  const std::int32_t* worst, int p0, int pairs) {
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
    const std::int32_t room = pairs - p0;
    const Lanes4 any = (beforeLow & (lane < room)) | (beforeHigh & (lane + 4 < room));
    return (any[0] | any[1] | any[2] | any[3]) != 0;
}

}  // namespace sysproof::fast
