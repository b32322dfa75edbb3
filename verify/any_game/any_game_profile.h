#pragma once

// A game chosen at run time, seen by the engines as a compile-time profile of its pick
// size and prize floor alone: the pool stays a run-time value (the engines take the
// highest number with every pass), and every array a profile sizes by its pool is sized
// for the largest pool of that pick size. One compiled engine so serves every pool.

#include <array>
#include <cstdint>

#include "core/binomial.h"

namespace sysproof {

inline constexpr int anySmallestPick = 3;
inline constexpr int anyLargestPick = 7;
inline constexpr int anyLargestPool = 90;
// The count tables of a pass hold one count per set of up to pickSize - 1 numbers;
// with 32-bit counts they stay within this many bytes for every game served.
inline constexpr std::int64_t anyTableBytesLimit = std::int64_t{512} << 20;

constexpr std::int64_t anyTableBytes(int pick, int pool) {
    std::int64_t sets = 0;
    for (int k = 1; k < pick; ++k) {
        sets += binomial(pool, k);
    }
    return sets * 4;
}

// The largest pool served for a pick size: 90, or less where the tables would not fit
// (7 numbers: C(N, 6) grows past the limit above 69).
constexpr int anyPoolLimit(int pick) {
    int pool = anyLargestPool;
    while (pool > pick && (anyTableBytes(pick, pool) > anyTableBytesLimit ||
                           binomial(pool, pick) >= (std::int64_t{1} << 31))) {
        --pool;
    }
    return pool;
}

// The most lines a pass takes: every moment, a count of (line, k-set) pairs, is a
// signed 32-bit value.
constexpr std::int32_t anyLineLimit(int pick) {
    std::int64_t widest = 1;
    for (int k = 1; k <= pick; ++k) {
        widest = binomial(pick, k) > widest ? binomial(pick, k) : widest;
    }
    return static_cast<std::int32_t>(((std::int64_t{1} << 31) - 1) / widest);
}

// The first whole million above any count a line can have, as every profile has it.
constexpr std::int32_t anyWorstSentinel(int pick, int pool) {
    return static_cast<std::int32_t>((binomial(pool, pick) / 1000000 + 1) * 1000000);
}

template <int K, int F>
struct AnyGameProfile {
    static constexpr int pickSize = K;
    static constexpr int poolSize = anyPoolLimit(K);
    static constexpr int prizeFloor = F;
    static constexpr std::int32_t storeCapacity = anyLineLimit(K);
    // Every pass the fast engine takes for this floor: K down to the floor (a pass has
    // at least two numbers).
    static constexpr int smallestFastPass = F > 2 ? F : 2;
    static constexpr std::array<int, K - smallestFastPass + 1> passSizes = [] {
        std::array<int, K - smallestFastPass + 1> sizes{};
        for (int i = 0; i < K - smallestFastPass + 1; ++i) {
            sizes[static_cast<std::size_t>(i)] = K - i;
        }
        return sizes;
    }();
    static constexpr std::int32_t worstSentinel = anyWorstSentinel(K, poolSize);
};

static_assert(anyPoolLimit(6) == 90 && anyPoolLimit(7) == 69);

}  // namespace sysproof
