#pragma once

// Compile-time facts about one pass of the fast engine: which moments it carries,
// which count tables it needs and how wide its rows are.

#include <cstdint>

#include "core/binomial.h"

namespace sysproof::fast {

// Candidate last numbers handled together by the sweep; a row is read in whole lanes,
// so every row and table keeps this many spare entries at its end.
inline constexpr int laneCount = 8;

template <class P, int J>
struct PassShape {
    static_assert(P::prizeFloor >= 2, "the walk carries moments of at least pairs");
    static_assert(J >= 3 && J <= P::pickSize && J >= P::prizeFloor);
    static_assert(P::poolSize <= 64, "a line's last number is kept as a 6-bit offset");

    static constexpr int floor = P::prizeFloor;
    // Moments M_k for k = floor..J, held at index k - floor.
    static constexpr int momentCount = J - floor + 1;
    // With J equal to pickSize the top count is "lines equal to the subset": it is kept
    // as a sorted list of lines instead of a table over every possible line.
    static constexpr bool sparseTop = J == P::pickSize;
    static constexpr int denseHigh = sparseTop ? J - 1 : J;
    static_assert(denseHigh >= floor, "some size between prizeFloor and j is tabled");
    // The walk below a task prefix of this many numbers runs on one thread.
    static constexpr int taskDepth = J >= 4 ? 2 : 1;
    // Nodes of this depth sweep all their two-number completions at once.
    static constexpr int leafParentDepth = J - 2;
    static constexpr int rowLength = P::poolSize + laneCount;

    // Row size s = k - 1 of moment index mi: the walk adds count rows of (s+1)-sets.
    static constexpr int rowSize(int mi) { return mi + floor - 1; }

    // Every moment and every partial sum of the walk is a count of (line, k-set) pairs
    // and fits a signed 32-bit value.
    static constexpr bool momentsFit() {
        for (int k = floor; k <= J; ++k) {
            if (binomial(P::pickSize, k) * P::storeCapacity >= (std::int64_t{1} << 31)) {
                return false;
            }
        }
        return true;
    }
    static_assert(momentsFit());
};

}  // namespace sysproof::fast
