#pragma once

// How many threads a pass of the fast engine works on. The engine and the work
// estimate both ask here, so the seconds shown before a run are those of the threads
// that run will start.

#include <atomic>
#include <cstdint>
#include <thread>

namespace sysproof {

namespace detail {
inline std::atomic<int>& everyCoreSlot() {
    static std::atomic<int> count{0};
    return count;
}
}  // namespace detail

// "Every core": the processors the process may run on. The engines ask no system, so
// the program counts them once at start (platform/processor_count.h) and sets them
// here before any pass; until then, the machine's processors.
inline void setEveryCoreCount(int processors) {
    detail::everyCoreSlot().store(processors > 0 ? processors : 1, std::memory_order_relaxed);
}

inline int everyCoreCount() {
    const int set = detail::everyCoreSlot().load(std::memory_order_relaxed);
    if (set > 0) {
        return set;
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? static_cast<int>(machine) : 1;
}

// Below this many subsets per thread (a few milliseconds of walk), starting another
// thread costs more than it saves.
inline constexpr std::int64_t defaultSubsetsPerThread = std::int64_t{1} << 19;

// 0 (or less) asks for every core.
inline int resolveThreadCount(int requested) {
    if (requested > 0) {
        return requested;
    }
    return everyCoreCount();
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
