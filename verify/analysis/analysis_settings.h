#pragma once

// How one analysis pass is run, apart from the engine.

#include <atomic>
#include <cstdint>

#include "verify/analysis/hole_rows.h"
#include "verify/pass_progress.h"

namespace sysproof {

struct AnalysisSettings {
    int holeLevel = 0;          // a subset whose best line holds fewer is a hole
    HoleSink* holes = nullptr;  // every hole's row, in order; null when nobody wants them
    int threads = 0;            // fast engine; 0: every core
    // How far the pass has come, published now and then, never per subset; and how many
    // passes of the analysis have ended. Null when nobody watches.
    PassProgress* progress = nullptr;
    std::atomic<int>* passesEnded = nullptr;
    // Fast engine: below this many subsets per thread another thread costs more than it
    // saves. Results never depend on it; tests lower it to use threads on small systems.
    std::int64_t subsetsPerThread = std::int64_t{1} << 15;
};

// Rows are handed to the sink once a buffer holds this much.
inline constexpr std::size_t holeFlushBytes = std::size_t{1} << 20;

}  // namespace sysproof
