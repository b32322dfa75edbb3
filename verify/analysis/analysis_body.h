#pragma once

// The body of analyzeSystemPass, included only by the one source file per game that
// instantiates it, so that no other file compiles the engines again.

#include "verify/analysis/analysis.h"
#include "verify/analysis/reference_analysis.h"
#include "verify/fast/analysis.h"
#include "verify/fast/engine_support.h"
#include "verify/pass_size_dispatch.h"

namespace sysproof {

template <class P>
void analyzeSystemPass(int j, EngineKind engine, const LinesView& lines,
                       const EnumeratedNumbers<P>& numbers, const AnalysisSettings& settings,
                       AnalysisPassResult& result) {
    static_assert(fast::SupportedGame<P>::value);
    if constexpr (fast::supportsGame<P>()) {
        withPassSize<P>(j, [&]<int J>() {
            if (engine == EngineKind::Fast) {
                fast::analyzePass<P, J>(lines, numbers, settings, result);
            } else {
                reference::analyzePass<P, J>(lines, numbers, settings, result);
            }
        });
    }
}

}  // namespace sysproof
