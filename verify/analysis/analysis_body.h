#pragma once

// The body of analyzeSystemPass, included only by the one source file per game that
// instantiates it, so that no other file compiles the engines again.

#include "verify/analysis/analysis.h"
#include "verify/analysis/reference_analysis.h"
#include "verify/fast/analysis.h"

namespace sysproof {

namespace detail {
template <class P, int J>
void analyzePassWith(EngineKind engine, const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                     const AnalysisSettings& settings, AnalysisPassResult& result) {
    if (engine == EngineKind::Fast) {
        fast::analyzePass<P, J>(lines, numbers, settings, result);
    } else {
        reference::analyzePass<P, J>(lines, numbers, settings, result);
    }
}
}  // namespace detail

template <class P>
void analyzeSystemPass(int j, EngineKind engine, const LinesView& lines,
                       const EnumeratedNumbers<P>& numbers, const AnalysisSettings& settings,
                       AnalysisPassResult& result) {
    if (j == P::passSizes[0]) {
        detail::analyzePassWith<P, P::passSizes[0]>(engine, lines, numbers, settings, result);
    } else if (j == P::passSizes[1]) {
        detail::analyzePassWith<P, P::passSizes[1]>(engine, lines, numbers, settings, result);
    } else {
        detail::analyzePassWith<P, P::passSizes[2]>(engine, lines, numbers, settings, result);
    }
}

}  // namespace sysproof
