#pragma once

// One chain of the wheel search, on its own thread with its own counts.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "wheel/coverage_counts.h"
#include "wheel/wheel_search.h"

namespace sysproof::wheel {

struct ChainInput {
    CountsShape shape;
    WheelTask task = WheelTask::build;
    std::vector<Line> given;  // fill: kept as they are; trim: those to choose from
    std::vector<Line> start;  // build: a wheel to start from instead of the greedy one
    // Trim: the counts of every given line, built once for all chains (required).
    const CoverageCounts* counts = nullptr;
    std::int64_t floor = 0;  // no wheel has fewer lines: the chain stops there
    std::uint64_t seed = 0;
    std::int64_t moveLimit = 0;  // 0: none
    // The work the chain may do, in candidates scored and draws walked (weighted): where
    // the chain stops, the same on every machine. 0: until the time is up.
    std::int64_t workLimit = 0;
    Acceptance acceptance = Acceptance::tabu;
    bool firstWheelStopsOnClock = true;
    int index = 0;  // the chain's place; a chain stops once an earlier one is done
    // Build of T if T: first a wheel the numbers' permutation of cycles of this length maps
    // onto itself (0: none), and the moves it may take.
    int orbitOrder = 0;
    std::int64_t orbitSteps = 0;
};

// What the chains share: the time, the first chain that reached its floor, and whether
// the search is given up (a chain's memory was refused): every chain stops then.
struct ChainsShared {
    std::chrono::steady_clock::time_point deadline;
    std::atomic<int> firstAtFloor{1 << 30};
    std::atomic<bool> givenUp{false};
};

// Published by a chain as it goes, read by the progress of the search. A cache line of
// its own: the chains' statuses sit side by side, and each chain writes its own.
struct alignas(64) ChainStatus {
    std::atomic<std::int64_t> lines{0};
    std::atomic<std::int64_t> bestLines{0};
    std::atomic<std::int64_t> holes{0};
    std::atomic<bool> done{false};
};

struct ChainOutcome {
    std::vector<Line> added;  // fill: the lines added; build: the wheel
    std::vector<int> kept;    // trim: the given lines kept, ascending
    std::int64_t lineCount = 0;
    std::int64_t holes = 0;
    std::int64_t scored = 0;
    std::int64_t countsBytes = 0;
    bool timeRanOut = false;     // stopped by the clock, not by its work or the floor
    bool memoryRefused = false;  // its counts or its moves' memory could not be had
};

// A draw walked counts as this fraction of a candidate scored, about its share of the time.
inline constexpr std::int64_t drawsPerWorkUnit = 8;

// Never throws: a chain whose memory is refused says so (memoryRefused) and gives the
// search up for every chain.
ChainOutcome runChain(const ChainInput& input, ChainsShared& shared, ChainStatus& status);

}  // namespace sysproof::wheel
