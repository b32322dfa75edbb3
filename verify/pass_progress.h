#pragma once

// Lets a watcher outside the pass (the headless check's progress line) see how far a
// pass has come. Engines publish it now and then, never per subset.

#include <atomic>
#include <cstdint>

namespace sysproof {

struct PassProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
};

}  // namespace sysproof
