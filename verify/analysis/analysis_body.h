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
void analyzeSystemPass(int j, const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                       const EngineOptions& options, AnalysisPassResult& result) {
    static_assert(fast::SupportedGame<P>::value);
    if constexpr (fast::supportsGame<P>()) {
        withPassSize<P>(j, [&]<int J>() {
            if (options.kind == EngineKind::Fast) {
                fast::analyzePass<P, J>(lines, numbers, options, result);
            } else {
                reference::analyzePass<P, J>(lines, numbers, options, result);
            }
        });
    }
}

}  // namespace sysproof
