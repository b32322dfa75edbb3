#pragma once

// The fast engine's switches, apart from it, so that code which only passes them on
// (the run-time games' dispatch, tests) does not compile the engine.

#include <cstdint>

#include "verify/pass_threads.h"

namespace sysproof::fast {

// Where the engine switches between its ways of working. Results never depend on
// these; tests change them to reach every way on small systems.
struct FastTuning {
    // Line updates the subset-by-subset start may spend (a millisecond or two) before
    // the count tables are ready.
    std::int64_t probeBudget = std::int64_t{1} << 20;
    // Fewest subsets per thread worth starting it for (verify/pass_threads.h); 0: start
    // every requested thread.
    std::int64_t subsetsPerThread = defaultSubsetsPerThread;
    // Of the probe's budget, the line updates the calling thread spends alone before the
    // other threads start to count the tables beside it (a few tenths of a millisecond,
    // about what starting the threads costs): most passes that meet a bad subset early
    // need no other thread.
    std::int64_t soloProbeBudget = std::int64_t{1} << 18;
    // 32-bit counts even where 16 bits hold every count.
    bool wideCounts = false;
};

}  // namespace sysproof::fast
