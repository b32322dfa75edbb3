#pragma once

// The check's pass when only a whole line wins (prize floor and pass size both equal to
// the pick size): a subset is bad exactly when no line equals it, and it comes before
// another exactly when fewer lines equal it. The lines' lexicographic ranks, sorted,
// give the first missing subset or the first least repeated one without a walk.

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/fast/histogram.h"
#include "verify/fast/ranks.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"
#include "verify/reference_engine.h"

namespace sysproof {

// The pickSize-subset of 1..highest at lexicographic position rank (from 0).
template <class P>
void subsetAtRank(std::int64_t rank, std::int32_t highest, std::int32_t* subset) {
    constexpr int K = P::pickSize;
    std::int32_t previous = 0;
    for (int i = 0; i < K; ++i) {
        std::int32_t v = previous + 1;
        while (true) {
            const std::int64_t below = fast::Choose<P>::of(highest - v, K - 1 - i);
            if (rank < below) {
                break;
            }
            rank -= below;
            ++v;
        }
        subset[i] = v;
        previous = v;
    }
}

template <class P>
void runEqualLinePass(const LinesView& lines, std::int32_t highest, PassResults& results,
                      PassProgress* progress) {
    constexpr int K = P::pickSize;
    std::vector<std::int64_t> ranks;
    try {
        ranks.resize(static_cast<std::size_t>(lines.count));
    } catch (const std::bad_alloc&) {
        reference::runPass<P, K>(lines, highest, results, progress);
        return;
    }
    for (std::int32_t r = 0; r < lines.count; ++r) {
        ranks[static_cast<std::size_t>(r)] = fast::lexRank<P>(lines.line(r), K, highest);
    }
    std::sort(ranks.begin(), ranks.end());
    const std::int64_t total = binomial(highest, K);
    std::int64_t missing = -1;
    std::int64_t fewest = -1;
    std::int64_t fewestRank = 0;
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < ranks.size() && missing < 0;) {
        if (ranks[i] > expected) {
            missing = expected;
            break;
        }
        std::size_t end = i;
        while (end < ranks.size() && ranks[end] == expected) {
            ++end;
        }
        const auto equal = static_cast<std::int64_t>(end - i);
        if (fewest < 0 || equal < fewest) {
            fewest = equal;
            fewestRank = expected;
        }
        ++expected;
        i = end;
    }
    if (missing < 0 && expected < total) {
        missing = expected;
    }
    std::int32_t subset[K];
    if (missing >= 0) {
        subsetAtRank<P>(missing, highest, subset);
        for (int slot = 0; slot <= K; ++slot) {
            results.worst[slot] = 0;
        }
        for (int k = 0; k < K; ++k) {
            results.firstBad[k + 1] = subset[k];
        }
        results.testedCount = static_cast<std::int32_t>(missing + 1);
        fast::histogramOf<P>(lines, subset, K, results.hit);
    } else {
        subsetAtRank<P>(fewestRank, highest, subset);
        HitHistogram worst{};
        fast::histogramOf<P>(lines, subset, K, worst);
        for (int slot = 1; slot <= K; ++slot) {
            results.worst[slot] = worst[slot];
        }
        results.testedCount = static_cast<std::int32_t>(total);
        // The literal pass leaves the last subset's histogram behind.
        for (int k = 0; k < K; ++k) {
            subset[k] = highest - K + 1 + k;
        }
        fast::histogramOf<P>(lines, subset, K, results.hit);
    }
    if (progress != nullptr) {
        progress->done.store(results.testedCount, std::memory_order_relaxed);
    }
}

}  // namespace sysproof
