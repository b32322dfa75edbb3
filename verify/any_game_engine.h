#pragma once

// The engines for a game chosen at run time: K numbers drawn from 1..N, lines of K
// numbers, and the lowest winning hit count F. The results are exactly those the
// compiled engines give a built-in game of the same K, N and F; a built-in game's own
// rules run on its own compiled engine.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/draw_odds.h"
#include "verify/engine_options.h"
#include "verify/fast_engine_tuning.h"
#include "verify/pass_results.h"

namespace sysproof {

struct AnyGameRules {
    int pickSize = 0;    // K, 3..7
    int poolSize = 0;    // N, K+1..90
    int prizeFloor = 0;  // F, 1..K

    bool operator==(const AnyGameRules&) const = default;
};

// Empty when the engines serve these rules; otherwise one plain sentence naming the
// limits.
std::string anyGameRefusal(const AnyGameRules& rules);

// The most lines one pass takes for this pick size (at least 61 million): a store of
// the game holds no more.
std::int32_t anyGameLineLimit(const AnyGameRules& rules);

// resetPassResults for a run-time game.
void resetAnyPassResults(const AnyGameRules& rules, PassResults& results);

// One pass of the check: exactly what runCoveragePass gives a built-in game with the
// same rules. Preconditions: resetAnyPassResults was just called, 1 <= lines.count <=
// anyGameLineLimit, highest >= K >= j >= F, every line within 1..highest. Rules that
// anyGameRefusal refuses run nothing.
void runAnyCoveragePass(const AnyGameRules& rules, int j, const LinesView& lines,
                        std::int32_t highest, PassResults& results, const EngineOptions& options);

// The same pass always on the engine compiled for the run-time games, built-in rules
// too, with the fast engine's switches set: tests reach every way it works on small
// systems.
void runAnyCoveragePass(const AnyGameRules& rules, int j, const LinesView& lines,
                        std::int32_t highest, PassResults& results, const EngineOptions& options,
                        const fast::FastTuning& tuning);

// The numbers an analysis ran over, as EnumeratedNumbers holds them.
struct AnyNumbers {
    std::vector<std::int32_t> numbers;  // ascending
    std::vector<std::int64_t> counts;   // lines holding each number, same order

    int size() const { return static_cast<int>(numbers.size()); }
};

struct AnyAnalysis {
    AnyNumbers numbers;
    std::vector<AnalysisPassResult> passes;  // the caller's order; empty without a line
    // The passes of oddsPassSizes (core/game.h), run for the odds alone: no holes, shown
    // nowhere.
    std::vector<AnalysisPassResult> oddsPasses;
    // Without the memory for the floor's count, oddsComplete is false and odds holds only
    // what follows from the line count.
    DrawOdds odds;
    bool oddsComplete = false;
};

// The analysis: the same figures analyzeSystem gives a built-in game, over the passes
// given (each from F to K), holes to options.holes in that order, then the passes the
// odds need. With options.share, the passes are counted in that order too: those given,
// then oddsPassSizes. Refused rules give an empty analysis.
AnyAnalysis analyzeAnySystem(const AnyGameRules& rules, const std::vector<int>& passSizes,
                             const LinesView& lines, std::int32_t highest, bool allNumbers,
                             const EngineOptions& options);

}  // namespace sysproof
