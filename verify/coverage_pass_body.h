#pragma once

// One entry point for a coverage pass of any subset size, with the engine chosen
// once per run. Both engines leave exactly the same results.

#include <cstdint>

#include "core/system_store.h"
#include "verify/engine_options.h"
#include "verify/fast/engine.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"
#include "verify/reference_engine.h"

namespace sysproof {

namespace detail {
template <class P, int J>
void runPassWith(const LinesView& lines, std::int32_t highest, PassResults& results,
                 const EngineOptions& options) {
    if (options.kind == EngineKind::Fast) {
        fast::runPass<P, J>(lines, highest, results, options.threads, options.progress);
    } else {
        reference::runPass<P, J>(lines, highest, results, options.progress);
    }
}
}  // namespace detail

// Preconditions: resetPassResults was just called, lines.count >= 1,
// highest >= pickSize >= j, and j is one of the profile's passSizes.
template <class P>
void runCoveragePass(int j, const LinesView& lines, std::int32_t highest, PassResults& results,
                     const EngineOptions& options) {
    if (options.progress != nullptr) {
        options.progress->done.store(0, std::memory_order_relaxed);
        options.progress->total.store(binomial(highest, j), std::memory_order_relaxed);
    }
    if (j == P::passSizes[0]) {
        detail::runPassWith<P, P::passSizes[0]>(lines, highest, results, options);
    } else if (j == P::passSizes[1]) {
        detail::runPassWith<P, P::passSizes[1]>(lines, highest, results, options);
    } else {
        detail::runPassWith<P, P::passSizes[2]>(lines, highest, results, options);
    }
}

}  // namespace sysproof
