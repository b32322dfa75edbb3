#pragma once

// The check of a run-time game with pick size K and prize floor F, compiled once per
// (K, F) by one source of its own (verify/CMakeLists.txt): every pass size is a
// template argument of the engines, the pool is the highest number they are handed.

#include <cstdint>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/any_game/any_game_parts.h"
#include "verify/any_game/any_game_profile.h"
#include "verify/any_game/equal_line_pass.h"
#include "verify/engine_options.h"
#include "verify/fast/engine.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"
#include "verify/reference_engine.h"

namespace sysproof {

// Calls f.template operator()<J>() for the J in 1..K equal to j.
template <int K, class F>
void withAnyPassSize(int j, F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        static_cast<void>(((j == I + 1 ? (f.template operator()<I + 1>(), true) : false) || ...));
    }
    (std::make_integer_sequence<int, K>{});
}

template <int K, int F>
void runAnyCheckPass(int j, const LinesView& lines, std::int32_t highest, PassResults& results,
                     const EngineOptions& options, const fast::FastTuning& tuning) {
    using P = AnyGameProfile<K, F>;
    if (options.progress != nullptr) {
        options.progress->done.store(0, std::memory_order_relaxed);
        options.progress->total.store(binomial(highest, j), std::memory_order_relaxed);
    }
    withAnyPassSize<K>(j, [&]<int J>() {
        if constexpr (J >= F) {
            if (options.kind == EngineKind::Reference) {
                reference::runPass<P, J>(lines, highest, results, options.progress);
            } else if constexpr (F == K && J == K) {
                // Only a line equal to the set wins: the walk's moments have nothing to
                // carry, the sorted lines answer directly.
                runEqualLinePass<P>(lines, highest, results, options.progress);
            } else if constexpr (F < K && J >= 2) {
                fast::runPass<P, J>(lines, highest, results, options.threads, options.progress,
                                    tuning);
            } else {
                // Single numbers (as many sets as numbers, each a look at every line), or
                // a floor no smaller set reaches (the first set is bad).
                reference::runPass<P, J>(lines, highest, results, options.progress);
            }
        }
    });
}

}  // namespace sysproof
