#pragma once

// What the fast engine supports, in one place: a game it refuses stops the build here
// with one plain message, instead of in the depths of the walk.
//
// The walk keeps a line's last number as an offset below the top number in the low
// bits of a 32-bit key, counts in 32-bit moments, and numbers every set of the pool
// with a 32-bit rank.

#include <cstdint>

#include "core/binomial.h"

namespace sysproof::fast {

inline constexpr int smallestPickSize = 3;
inline constexpr int largestPickSize = 7;
inline constexpr int largestPool = 90;

// Bits that hold T minus a line's last number in a top key.
inline constexpr int topOffsetBits = 7;
static_assert((1 << topOffsetBits) > largestPool);

// Pass sizes from the prize floor (and at least a pair, which the sweep needs) up to
// pickSize.
template <class P>
constexpr bool passSizeInRange(int j) {
    return j >= 2 && j >= P::prizeFloor && j <= P::pickSize;
}

template <class P>
constexpr bool supportsGame() {
    if (P::pickSize < smallestPickSize || P::pickSize > largestPickSize) {
        return false;
    }
    if (P::poolSize < P::pickSize || P::poolSize > largestPool) {
        return false;
    }
    if (P::prizeFloor < 1 || P::prizeFloor >= P::pickSize) {
        return false;
    }
    for (const int j : P::passSizes) {
        if (!passSizeInRange<P>(j)) {
            return false;
        }
    }
    // Every rank and offset of the walk, and the subsets of every pass, are signed
    // 32-bit values.
    for (int k = 1; k <= P::pickSize; ++k) {
        if (binomial(P::poolSize, k) >= (std::int64_t{1} << 31)) {
            return false;
        }
    }
    // Every moment, a count of (line, k-set) pairs over a full store, fits 32 bits.
    for (int k = 1; k <= P::pickSize; ++k) {
        if (binomial(P::pickSize, k) * P::storeCapacity >= (std::int64_t{1} << 31)) {
            return false;
        }
    }
    return true;
}

// Whether a top key, the index of a line's first pickSize - 1 numbers and the offset,
// fits 32 bits; wider pools take 64-bit keys.
template <class P>
constexpr bool topKeysFit32() {
    return (binomial(P::poolSize, P::pickSize - 1) << topOffsetBits) < (std::int64_t{1} << 32);
}

template <class P>
constexpr bool supportsPass(int j) {
    return supportsGame<P>() && passSizeInRange<P>(j);
}

// The one check of a game: every build that compiles the engine for it meets it first.
template <class P>
struct SupportedGame {
    static_assert(supportsGame<P>(),
                  "the fast engine supports games of 3 to 7 numbers from a pool of at most 90, "
                  "with a prize floor below the pick size, passes from the prize floor up, and "
                  "ranks and counts that fit 32 bits");
    static constexpr bool value = true;
};

}  // namespace sysproof::fast
