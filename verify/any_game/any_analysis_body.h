#pragma once

// The analysis of a run-time game with pick size K, compiled once per (K, F) by one
// source of its own (verify/CMakeLists.txt). F is the floor the win levels are counted
// down to: the game's own floor where it is the usual one, else 1, every level, of
// which the caller keeps those the game pays (the walk is the same, only the levels
// counted differ).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/draw_odds.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/reference_analysis.h"
#include "verify/any_game/any_check_body.h"
#include "verify/any_game/any_game_parts.h"
#include "verify/any_game/any_game_profile.h"
#include "verify/any_game_engine.h"
#include "verify/engine_options.h"
#include "verify/fast/analysis.h"

namespace sysproof {

template <int K, int F>
void analyzeAnyPasses(int prizeFloor, const std::vector<int>& passSizes, std::size_t shown,
                      const LinesView& lines, std::int32_t highest, bool allNumbers,
                      const EngineOptions& options, AnyPassesRun& run) {
    using P = AnyGameProfile<K, F>;
    runAnalysisPasses<P>(
        prizeFloor, passSizes, shown, lines, highest, allNumbers, options, run,
        [&](int j, const EnumeratedNumbers<P>& numbers, const EngineOptions& passOptions,
            AnalysisPassResult& result) {
            withAnyPassSize<K>(j, [&]<int J>() {
                if constexpr (J >= 2 && J >= F && F < K) {
                    if (passOptions.kind == EngineKind::Fast) {
                        fast::analyzePass<P, J>(lines, numbers, passOptions, result);
                        return;
                    }
                }
                reference::analyzePass<P, J>(lines, numbers, passOptions, result);
            });
            std::erase_if(result.wins,
                          [&](const WinDistribution& wins) { return wins.level < prizeFloor; });
        });
}

}  // namespace sysproof
