#pragma once

// Lets a watcher outside the pass (the headless check's progress line) see how far a
// pass has come. Engines publish it now and then, never per subset.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace sysproof {

// When each worker of a fast pass began to walk (its tables counted) and ran out of
// tasks, for a benchmark that measures what keeps the pass from scaling: the parts
// before and after the walk, and how unevenly the workers finish. Each worker writes
// its own entries, twice a pass.
struct PassTimeline {
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> walkBegan;
    std::vector<Clock::time_point> walkEnded;

    // Before the workers start: one entry each.
    void begin(int workers) {
        walkBegan.assign(static_cast<std::size_t>(workers), Clock::time_point{});
        walkEnded.assign(static_cast<std::size_t>(workers), Clock::time_point{});
    }
    void began(int worker) { walkBegan[static_cast<std::size_t>(worker)] = Clock::now(); }
    void ended(int worker) { walkEnded[static_cast<std::size_t>(worker)] = Clock::now(); }
};

struct PassProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
    PassTimeline* timeline = nullptr;  // null: nobody times the pass's parts
};

}  // namespace sysproof
