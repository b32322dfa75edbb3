#pragma once

// How much work a check of the loaded system will be: checks per pass (one stored
// line against one subset), the seconds they take at the profile's assumed rates,
// and the one-line text of the estimate label. The same call decides whether the
// Test data button may be pressed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/control_ids.h"
#include "core/system_store.h"
#include "core/window_port.h"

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

// "Number of checks:<total>  in about (<s1>+<s2>+<s3>)=<sum> seconds", every number
// in whole units, rounded half to even.
std::string formatWorkEstimate(const WorkEstimate& estimate);

// After every file read: with a system, the Test data button is enabled before the
// estimate is shown; without one, the label is emptied before the button is
// disabled, whatever an earlier read had left.
template <class P>
void showWorkEstimate(const SystemStore<P>& store, WindowPort& window) {
    if (store.highestNumber() > 0) {
        const WorkEstimate estimate =
            computeWorkEstimate<P>(store.lineCount(), store.highestNumber());
        window.enableControl(control::testData, true);
        window.setControlText(control::estimate, formatWorkEstimate(estimate));
    } else {
        window.setControlText(control::estimate, "");
        window.enableControl(control::testData, false);
    }
}

}  // namespace sysproof
