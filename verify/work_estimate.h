#pragma once

// How much work a check of the loaded system will be: checks per pass (one stored
// line against one subset) and the seconds they take at the profile's assumed rates.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sysproof {

struct WorkEstimate {
    std::array<double, 3> passChecks{};   // pass order
    std::array<double, 3> passSeconds{};  // pass order
    double totalChecks = 0;
    // Summed in extended precision and shown without passing through a double, so
    // that a sum just beside a half rounds the way its exact value says.
    long double totalSeconds = 0;
};

// highestNumber > 0. Every step is a double operation in a fixed order: the falling
// product T (T-1) ... (T-j+1) first, then the divisions by 2 ... j. Each
// intermediate value is an integer below 2^53 for every store the game allows, so
// the check counts are exact; only the seconds are fractional.
template <class P>
WorkEstimate computeWorkEstimate(std::int32_t lineCount, std::int32_t highestNumber) {
    WorkEstimate estimate;
    const double highest = highestNumber;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const int subsetSize = P::passSizes[pass];
        double value = highest;
        for (int i = 1; i <= subsetSize - 1; ++i) {
            value = value * (highest - i);
        }
        for (int i = 2; i <= subsetSize; ++i) {
            value = value / i;
        }
        estimate.passChecks[pass] = static_cast<double>(lineCount) * value;
        estimate.passSeconds[pass] = estimate.passChecks[pass] / P::estimateRates[pass];
    }
    // Second pass first: the order of the additions is part of the result.
    estimate.totalChecks =
        (estimate.passChecks[1] + estimate.passChecks[0]) + estimate.passChecks[2];
    estimate.totalSeconds = (static_cast<long double>(estimate.passSeconds[1]) +
                             static_cast<long double>(estimate.passSeconds[0])) +
                            static_cast<long double>(estimate.passSeconds[2]);
    return estimate;
}

}  // namespace sysproof
