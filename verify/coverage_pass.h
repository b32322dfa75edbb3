#pragma once

// One entry point for a coverage pass of any subset size, with the engine chosen
// once per run. Both engines leave exactly the same results.
//
// Only declared here: each game's pass is compiled once, in its own source file
// (verify/coverage_pass_body.h), so that code which runs a pass does not build the
// engines again.

#include <cstdint>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "verify/engine_options.h"
#include "verify/pass_results.h"

namespace sysproof {

// Preconditions: resetPassResults was just called, lines.count >= 1,
// highest >= pickSize >= j, and j is one of the profile's passSizes.
template <class P>
void runCoveragePass(int j, const LinesView& lines, std::int32_t highest, PassResults& results,
                     const EngineOptions& options);

#define SYSPROOF_DECLARE_COVERAGE_PASS(P)                                                      \
    extern template void runCoveragePass<P>(int, const LinesView&, std::int32_t, PassResults&, \
                                            const EngineOptions&);
SYSPROOF_FOR_EACH_GAME(SYSPROOF_DECLARE_COVERAGE_PASS)
#undef SYSPROOF_DECLARE_COVERAGE_PASS

}  // namespace sysproof
