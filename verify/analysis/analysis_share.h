#pragma once

// An analysis shared out among runs that share no memory (EngineOptions::share): which
// passes a run walks, and the sum of the shares' results. Every count of a pass is a sum
// over its subsets, so the shares add up exactly as the threads' tallies of one run do
// (PassTally::merge): the best lines and the holes slot by slot, the lines per win level
// (n, subsets) pair by pair, the first holes in the order of the shares, which is the
// subsets' order.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/analysis/win_counter.h"
#include "verify/engine_options.h"

namespace sysproof {

// The result of a pass from the results of its shares, in the shares' order.
inline AnalysisPassResult sumOfShares(const std::vector<AnalysisPassResult>& shares) {
    AnalysisPassResult sum;
    for (const AnalysisPassResult& share : shares) {
        sum.size = std::max(sum.size, share.size);
        sum.subsets = std::max(sum.subsets, share.subsets);  // C(v, j) in every share
        if (sum.bestHit.size() < share.bestHit.size()) {
            sum.bestHit.resize(share.bestHit.size(), 0);
        }
        for (std::size_t i = 0; i < share.bestHit.size(); ++i) {
            sum.bestHit[i] += share.bestHit[i];
        }
        sum.holes += share.holes;
        for (const std::vector<std::int32_t>& hole : share.firstHoles) {
            if (sum.firstHoles.size() < static_cast<std::size_t>(listedHoleCount)) {
                sum.firstHoles.push_back(hole);
            }
        }
        for (const WinDistribution& wins : share.wins) {
            const auto same =
                std::find_if(sum.wins.begin(), sum.wins.end(),
                             [&](const WinDistribution& w) { return w.level == wins.level; });
            if (same == sum.wins.end()) {
                sum.wins.push_back(wins);
            } else {
                same->lines = addedWinLines(same->lines, wins.lines);
            }
        }
    }
    return sum;
}

// Pass `index` (of size j) as options.share asks: the sum of its shares, walked by
// walk(result), or left as a pass of no subsets when the run walks another pass.
template <class Walk>
void analyzeSharedPass(std::size_t index, int j, const EngineOptions& options,
                       AnalysisPassResult& result, Walk&& walk) {
    const AnalysisShare& share = options.share;
    if (share.sums != nullptr) {
        result =
            index < share.sums->size() ? sumOfShares((*share.sums)[index]) : AnalysisPassResult{};
        result.size = j;
    } else if (share.pass < 0 || static_cast<std::size_t>(share.pass) == index) {
        walk(result);
    } else {
        result = AnalysisPassResult{};
        result.size = j;
    }
}

// Every pass of `sizes` in run order, appended to passes as analyzeSharedPass leaves it,
// walk(j, result) walking one, each counted in options.passesEnded as it ends.
template <class Sizes, class Walk>
void analyzeSharedPasses(const Sizes& sizes, const EngineOptions& options,
                         std::vector<AnalysisPassResult>& passes, Walk&& walk) {
    for (const int j : sizes) {
        passes.emplace_back();
        analyzeSharedPass(passes.size() - 1, j, options, passes.back(),
                          [&](AnalysisPassResult& result) { walk(j, result); });
        if (options.passesEnded != nullptr) {
            options.passesEnded->fetch_add(1, std::memory_order_relaxed);
        }
    }
}

}  // namespace sysproof
