#pragma once

// How much work a check of the loaded system will be: checks per pass (one stored
// line against one subset) and the seconds they take. The checks count the literal
// algorithm's work whichever engine runs; the seconds are the literal engine's at the
// profile's assumed rates, or the fast engine's from its measured costs.

#include <array>
#include <cstddef>
#include <cstdint>

#include "verify/engine_options.h"
#include "verify/fast_engine_costs.h"

namespace sysproof {

struct WorkEstimate {
    std::size_t passCount = 3;            // a run-time game may run fewer passes
    std::array<double, 3> passChecks{};   // pass order
    std::array<double, 3> passSeconds{};  // pass order
    double totalChecks = 0;
    // Summed in extended precision and shown without passing through a double, so
    // that a sum just beside a half rounds the way its exact value says.
    long double totalSeconds = 0;
};

// The passes' seconds summed in extended precision, the second pass first: the order
// of the additions is part of the result.
inline long double totalOf(const std::array<double, 3>& passSeconds) {
    return (static_cast<long double>(passSeconds[1]) + static_cast<long double>(passSeconds[0])) +
           static_cast<long double>(passSeconds[2]);
}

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
    // Second pass first, as for the seconds.
    estimate.totalChecks =
        (estimate.passChecks[1] + estimate.passChecks[0]) + estimate.passChecks[2];
    estimate.totalSeconds = totalOf(estimate.passSeconds);
    return estimate;
}

// The same checks, and the seconds of the engine the options choose, on the threads
// the run will start.
template <class P>
WorkEstimate computeWorkEstimate(std::int32_t lineCount, std::int32_t highestNumber,
                                 const EngineOptions& engine) {
    WorkEstimate estimate = computeWorkEstimate<P>(lineCount, highestNumber);
    if (engine.kind == EngineKind::Fast) {
        for (std::size_t pass = 0; pass < 3; ++pass) {
            estimate.passSeconds[pass] =
                fastPassSeconds<P>(pass, lineCount, highestNumber, engine.threads);
        }
        estimate.totalSeconds = totalOf(estimate.passSeconds);
    }
    return estimate;
}

}  // namespace sysproof
