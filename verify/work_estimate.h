#pragma once

// How much work a check of the loaded system will be: checks per pass (one stored
// line against one subset) and the seconds they take. The checks count the literal
// algorithm's work whichever engine runs; the seconds are the literal engine's at the
// profile's assumed rates, or the fast engine's from its measured costs.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/binomial.h"
#include "core/game_numbers.h"
#include "verify/engine_options.h"
#include "verify/fast_engine_costs.h"

namespace sysproof {

// A check runs at most one pass of every size from 1 to the pick size.
inline constexpr std::size_t mostEstimatedPasses = maxPickSize;

struct WorkEstimate {
    std::size_t passCount = 3;  // a run-time game may run fewer passes, or more
    std::array<double, mostEstimatedPasses> passChecks{};   // pass order; 0 past passCount
    std::array<double, mostEstimatedPasses> passSeconds{};  // pass order; 0 past passCount
    double totalChecks = 0;
    // Summed in extended precision and shown without passing through a double, so
    // that a sum just beside a half rounds the way its exact value says.
    long double totalSeconds = 0;
};

// The passes' sum, the second pass first, then the first, the third and any after it in
// their order: the order of the additions is part of the result. The passes past the
// count are 0 and change no sum.
template <class Sum>
Sum passSum(const std::array<double, mostEstimatedPasses>& values) {
    Sum sum = static_cast<Sum>(values[1]) + static_cast<Sum>(values[0]);
    for (std::size_t pass = 2; pass < values.size(); ++pass) {
        sum = sum + static_cast<Sum>(values[pass]);
    }
    return sum;
}

// The passes' seconds summed in extended precision.
inline long double totalOf(const std::array<double, mostEstimatedPasses>& passSeconds) {
    return passSum<long double>(passSeconds);
}

// One pass as the estimate sees it: its subset size and what its checks cost on
// either engine.
struct EstimatedPass {
    int subsetSize = 0;
    double literalRate = 0;  // checks per second of the literal engine
    PassCosts fastCosts;     // the fast engine's measured costs
};

// The passes of a game, in pass order (at most mostEstimatedPasses), as the estimate
// needs them.
using EstimatedPasses = std::span<const EstimatedPass>;

// highestNumber > 0. Every step is a double operation in a fixed order: the falling
// product T (T-1) ... (T-j+1) first, then the divisions by 2 ... j. Each
// intermediate value is an integer below 2^53 for every store the game allows, so
// the check counts are exact; only the seconds are fractional, those of the engine
// the options choose on the threads the run will start.
inline WorkEstimate computeWorkEstimate(EstimatedPasses passes, std::int32_t lineCount,
                                        std::int32_t highestNumber, const EngineOptions& engine) {
    WorkEstimate estimate;
    estimate.passCount = std::min(passes.size(), mostEstimatedPasses);
    const double highest = highestNumber;
    for (std::size_t pass = 0; pass < estimate.passCount; ++pass) {
        const int subsetSize = passes[pass].subsetSize;
        double value = highest;
        for (int i = 1; i <= subsetSize - 1; ++i) {
            value = value * (highest - i);
        }
        for (int i = 2; i <= subsetSize; ++i) {
            value = value / i;
        }
        estimate.passChecks[pass] = static_cast<double>(lineCount) * value;
        estimate.passSeconds[pass] =
            engine.kind == EngineKind::Fast
                ? passSeconds(passes[pass].fastCosts, lineCount,
                              binomial(highestNumber, subsetSize), engine.threads)
                : estimate.passChecks[pass] / passes[pass].literalRate;
    }
    // Second pass first, as for the seconds.
    estimate.totalChecks = passSum<double>(estimate.passChecks);
    estimate.totalSeconds = totalOf(estimate.passSeconds);
    return estimate;
}

// A built-in game's passes: its profile's rates and its measured costs.
template <class P>
constexpr std::array<EstimatedPass, 3> estimatedPassesOf() {
    std::array<EstimatedPass, 3> passes{};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        passes[pass] = EstimatedPass{P::passSizes[pass], P::estimateRates[pass],
                                     FastEngineCosts<P>::passes[pass]};
    }
    return passes;
}

// The checks and the seconds of the engine the options choose.
template <class P>
WorkEstimate computeWorkEstimate(std::int32_t lineCount, std::int32_t highestNumber,
                                 const EngineOptions& engine) {
    static constexpr std::array<EstimatedPass, 3> passes = estimatedPassesOf<P>();
    return computeWorkEstimate(passes, lineCount, highestNumber, engine);
}

// The checks and the literal engine's seconds at the profile's assumed rates.
template <class P>
WorkEstimate computeWorkEstimate(std::int32_t lineCount, std::int32_t highestNumber) {
    return computeWorkEstimate<P>(lineCount, highestNumber,
                                  EngineOptions{EngineKind::Reference, 0, nullptr});
}

}  // namespace sysproof
