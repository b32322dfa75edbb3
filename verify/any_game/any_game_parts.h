#pragma once

// The compiled parts of the run-time games' engines, one per pick size and floor, as
// the dispatch in any_game_engine.cpp sees them: only declared here, each compiled in
// its own source (verify/CMakeLists.txt) so that no two build the engines again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/analysis_share.h"
#include "verify/analysis/draw_odds.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/any_game_engine.h"
#include "verify/engine_options.h"
#include "verify/fast_engine_tuning.h"
#include "verify/pass_results.h"

namespace sysproof {

// The check's pass j for pick size K and prize floor F.
template <int K, int F>
void runAnyCheckPass(int j, const LinesView& lines, std::int32_t highest, PassResults& results,
                     const EngineOptions& options, const fast::FastTuning& tuning);

// What the passes of one analysis leave, before the odds.
struct AnyPassesRun {
    AnyNumbers numbers;
    std::vector<AnalysisPassResult> passes;
    std::int64_t floorHeld = 0;  // floorHeldFor
};

// The analysis's passes for pick size K, win levels counted down to F, kept down to
// prizeFloor (at least F). The passes from `shown` on are for the odds alone: they write
// no holes.
template <int K, int F>
void analyzeAnyPasses(int prizeFloor, const std::vector<int>& passSizes, std::size_t shown,
                      const LinesView& lines, std::int32_t highest, bool allNumbers,
                      const EngineOptions& options, AnyPassesRun& run);

// heldSubsets at the floor, which the odds need only when no pass of the floor's size
// ran: a high floor over a large pool would take a byte for each of C(v, F) subsets.
// Without the memory for it, -1: the odds are then not complete.
template <class P>
std::int64_t floorHeldFor(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                          int prizeFloor, const std::vector<int>& passSizes) {
    if (std::find(passSizes.begin(), passSizes.end(), prizeFloor) != passSizes.end()) {
        return 0;
    }
    try {
        return heldSubsets<P>(lines, numbers, prizeFloor);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// The passes of one analysis over the game's enumerated numbers, in the caller's order:
// analyzePass(j, numbers, passOptions, result) runs one on whichever engine serves it.
// The passes from `shown` on run without holes.
template <class P, class AnalyzePass>
void runAnalysisPasses(int prizeFloor, const std::vector<int>& passSizes, std::size_t shown,
                       const LinesView& lines, std::int32_t highest, bool allNumbers,
                       const EngineOptions& options, AnyPassesRun& run, AnalyzePass&& analyzePass) {
    const EnumeratedNumbers<P> numbers = enumerateNumbers<P>(lines, highest, allNumbers);
    run.numbers = AnyNumbers{numbers.numbers, numbers.counts};
    if (lines.count == 0) {
        return;
    }
    EngineOptions oddsOnly = options;
    oddsOnly.holes = nullptr;
    analyzeSharedPasses(passSizes, options, run.passes, [&](int j, AnalysisPassResult& result) {
        // The pass walked is the last one appended.
        const EngineOptions& passOptions = run.passes.size() <= shown ? options : oddsOnly;
        analyzePass(j, numbers, passOptions, result);
    });
    run.floorHeld = floorHeldFor<P>(lines, numbers, prizeFloor, passSizes);
}

// The floor the analysis of a pick size is compiled for besides 1: the usual one, half
// the numbers rounded up.
constexpr int usualPrizeFloor(int pick) {
    return (pick + 1) / 2;
}

}  // namespace sysproof
