#pragma once

// The literal coverage pass: every j-subset of 1..T in lexicographic order, every
// stored line compared with it, the worst histogram kept, stopping at the first bad
// subset. It is the reference that every faster engine must agree with exactly.

#include <cstdint>

#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/histogram_rule.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"

namespace sysproof::reference {

// Hits of one stored number against J good numbers, as a fixed unrolled chain.
template <int J>
inline bool isGood(std::int32_t number, const std::int32_t* good) {
    if constexpr (J == 0) {
        return false;
    } else {
        return number == good[0] || isGood<J - 1>(number, good + 1);
    }
}

// Builds the histogram of the subset `good` and updates the worst one. Returns true
// when the subset is bad.
template <class P, int J>
inline bool examineSubset(const LinesView& lines, const std::int32_t* good, PassResults& results) {
    HitHistogram& hit = results.hit;
    for (int slot = 0; slot <= maxPickSize; ++slot) {
        hit[slot] = 0;
    }
    const std::int32_t* number = lines.numbers;
    for (std::int32_t line = 0; line < lines.count; ++line, number += P::pickSize) {
        int hits = 0;
        for (int k = 0; k < P::pickSize; ++k) {
            hits += isGood<J>(number[k], good) ? 1 : 0;
        }
        ++hit[hits];
    }

    return judgeHistogram<P>(results);
}

template <class P, int J>
void runPass(const LinesView& lines, std::int32_t highest, PassResults& results,
             PassProgress* progress) {
    static_assert(J >= 1 && J <= P::pickSize);
    std::int32_t subset[J];
    firstNumbers(subset, J);
    std::int32_t examined = 0;
    constexpr std::int32_t progressStep = 1 << 14;
    while (true) {
        const bool bad = examineSubset<P, J>(lines, subset, results);
        ++examined;
        if (bad) {
            for (int k = 0; k < J; ++k) {
                results.firstBad[k + 1] = subset[k];
            }
            results.testedCount = examined;
            return;
        }
        if (progress != nullptr && (examined & (progressStep - 1)) == 0) {
            progress->done.store(examined, std::memory_order_relaxed);
        }
        if (!nextNumbers(subset, J, highest)) {
            results.testedCount = examined;
            return;
        }
    }
}

}  // namespace sysproof::reference
