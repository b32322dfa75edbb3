#pragma once

// The start of a pass done subset by subset, as the literal pass does it but with a
// number lookup per stored number. Many systems meet a bad subset within the first few
// hundred subsets; this finds it without paying for the count tables, and it finishes
// small passes outright.

#include <cstdint>

#include "core/system_store.h"
#include "verify/fast_engine_histogram.h"
#include "verify/pass_results.h"

namespace sysproof::fast {

// Examines at most maxSubsets subsets from the first one. Returns true when the pass
// ended within them (normal end or bad stop), with every result written as the literal
// pass writes it; returns false and leaves `results` alone otherwise.
template <class P, int J>
bool probePass(const LinesView& lines, std::int32_t highest, std::int64_t maxSubsets,
               PassResults& results) {
    PassResults local = results;
    std::int32_t subset[J];
    for (int k = 0; k < J; ++k) {
        subset[k] = k + 1;
    }
    GoodNumbers<P> good;
    std::int32_t examined = 0;
    while (examined < maxSubsets) {
        good.mark(subset, J, 1);
        fillHistogram<P>(good, lines, local.hit);
        good.mark(subset, J, 0);
        ++examined;

        bool bad = true;
        for (int slot = P::pickSize; slot >= P::prizeFloor; --slot) {
            bad = bad && local.hit[slot] == 0;
        }
        if (bad) {
            for (int slot = 0; slot <= P::pickSize; ++slot) {
                local.worst[slot] = 0;
            }
            for (int k = 0; k < J; ++k) {
                local.firstBad[k + 1] = subset[k];
            }
            local.testedCount = examined;
            results = local;
            return true;
        }
        for (int slot = P::pickSize; slot >= P::prizeFloor; --slot) {
            if (local.hit[slot] != local.worst[slot]) {
                if (local.hit[slot] < local.worst[slot]) {
                    for (int copy = 1; copy <= P::pickSize; ++copy) {
                        local.worst[copy] = local.hit[copy];
                    }
                }
                break;
            }
        }

        int position = J - 1;
        while (position >= 0 && subset[position] >= highest - J + 1 + position) {
            --position;
        }
        if (position < 0) {
            local.testedCount = examined;
            results = local;
            return true;
        }
        ++subset[position];
        for (int k = position + 1; k < J; ++k) {
            subset[k] = subset[k - 1] + 1;
        }
    }
    return false;
}

}  // namespace sysproof::fast
