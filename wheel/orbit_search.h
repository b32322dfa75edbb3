#pragma once

// A wheel for T if T that a permutation of the numbers maps onto itself: the numbers in
// c cycles of length d (and the rest, at most one, fixed), the wheel the images of a few
// base lines under the permutation's powers. The search then moves one number of one base
// line at a time, d lines at once, over d times fewer T-sets: the large symmetric designs
// that one-line moves do not reach are found this way in seconds.

#include <cstdint>
#include <functional>
#include <vector>

#include "wheel/coverage_counts.h"

namespace sysproof::wheel {

// The cycle lengths worth trying for v numbers, most promising first (two or three
// cycles, then one, then many); each d divides v or v - 1.
std::vector<int> orbitOrders(int numbers);

struct OrbitSearchInput {
    CountsShape shape;       // hits == drawn
    int order = 0;           // d
    std::int64_t floor = 0;  // no wheel has fewer lines
    std::uint64_t seed = 0;
    std::int64_t steps = 0;  // moves in all, over every size tried
};

struct OrbitSearchOutcome {
    std::vector<Line> lines;  // distinct; empty when no wheel was found
    std::int64_t steps = 0;   // moves made
    std::int64_t scored = 0;  // lines changed: d a move
};

// `stopped` is asked now and then; when it says so the search ends with what it has.
OrbitSearchOutcome searchOrbitWheel(const OrbitSearchInput& input,
                                    const std::function<bool()>& stopped);

}  // namespace sysproof::wheel
