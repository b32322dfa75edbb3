#pragma once

// How many threads a pass of the fast engine works on. The engine and the work
// estimate both ask here, so the seconds shown before a run are those of the threads
// that run will start.

#include <cstdint>
#include <thread>

namespace sysproof {

// Below this many subsets per thread (a few milliseconds of walk), starting another
// thread costs more than it saves.
inline constexpr std::int64_t defaultSubsetsPerThread = std::int64_t{1} << 19;

// 0 (or less) asks for every core.
inline int resolveThreadCount(int requested) {
    if (requested > 0) {
        return requested;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// The threads a pass over `subsets` subsets starts when `requested` are asked for:
// never more than the subsets keep busy. subsetsPerThread 0 or less: all requested.
inline int passThreads(int requested, std::int64_t subsets,
                       std::int64_t subsetsPerThread = defaultSubsetsPerThread) {
    const std::int64_t threads = resolveThreadCount(requested);
    const std::int64_t worthwhile = subsetsPerThread > 0 ? subsets / subsetsPerThread : threads;
    if (threads < worthwhile) {
        return static_cast<int>(threads);
    }
    return worthwhile > 1 ? static_cast<int>(worthwhile) : 1;
}

}  // namespace sysproof
