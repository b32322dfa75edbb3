#pragma once

// The whole analysis of a stored system: the enumerated numbers, then every pass of
// the profile in run order, each over all its subsets with no stop, by the engine
// chosen once for the run, and from them the odds of a real draw.

#include <cstdint>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/analysis_share.h"
#include "verify/analysis/draw_odds.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/engine_options.h"

namespace sysproof {

template <class P>
struct SystemAnalysis {
    EnumeratedNumbers<P> numbers;
    std::vector<AnalysisPassResult> passes;  // run order; empty without a valid line
    DrawOdds odds;
};

// One pass of size j (one of passSizes) over the enumerated numbers.
template <class P>
void analyzeSystemPass(int j, const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                       const EngineOptions& options, AnalysisPassResult& result);

// Every pass; the holes of all passes go to options.holes in run order.
template <class P>
SystemAnalysis<P> analyzeSystem(const LinesView& lines, std::int32_t highest, bool allNumbers,
                                const EngineOptions& options) {
    SystemAnalysis<P> analysis;
    analysis.numbers = enumerateNumbers<P>(lines, highest, allNumbers);
    if (lines.count == 0) {
        analysis.odds = drawOdds<P>(analysis.passes, 0, 0, 0);
        return analysis;
    }
    analyzeSharedPasses(P::passSizes, options, analysis.passes,
                        [&](int j, AnalysisPassResult& result) {
                            analyzeSystemPass<P>(j, lines, analysis.numbers, options, result);
                        });
    analysis.odds =
        drawOdds<P>(analysis.passes, heldSubsets<P>(lines, analysis.numbers, P::prizeFloor),
                    analysis.numbers.size(), lines.count);
    return analysis;
}

#define SYSPROOF_DECLARE_ANALYSIS_PASS(P)                                                         \
    extern template void analyzeSystemPass<P>(int, const LinesView&, const EnumeratedNumbers<P>&, \
                                              const EngineOptions&, AnalysisPassResult&);
SYSPROOF_FOR_EACH_GAME(SYSPROOF_DECLARE_ANALYSIS_PASS)
#undef SYSPROOF_DECLARE_ANALYSIS_PASS

}  // namespace sysproof
