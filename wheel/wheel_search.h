#pragma once

// The search for a wheel of a run-time shape: fill (keep the given lines, add as few as
// it finds until the guarantee holds), trim (drop as many of the given lines as it can
// while the guarantee holds as well as it did, the rest in their order) and build (the
// fewest lines it finds, from none).
//
// Each thread runs one chain of its own: a greedy wheel first, then, over and over, one
// line fewer and a local search that moves one number of one line at a time toward a
// hole until no hole is left (fill, build) or, for trim, swaps a kept line for a dropped
// one. Chains differ only by seed: the same seed and the same threads give the same
// wheel when the chains end by their work or move limit or by reaching the lower bound;
// where the clock cuts in first the wheel is the one the chains had reached, and the
// result says so.

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wheel/wheel_shape.h"

namespace sysproof::wheel {

enum class WheelTask { fill, trim, build };

// How a local search moves. Tabu: of the moves that close a hole, the best that does not
// put a number back where it just left, even when it opens more than it closes (the
// default: on the known designs of the bench it finds the smallest wheels, fastest).
// Late acceptance: a random such move, taken when the holes are no more than some moves
// ago. Annealing: taken with a chance that falls as the search goes on.
enum class Acceptance { tabu, lateAcceptance, annealing };

struct WheelProgress {
    std::int64_t lines = 0;      // of the first chain now
    std::int64_t bestLines = 0;  // the fewest of any chain's wheel that holds, 0 before one
    std::int64_t holes = 0;      // of the first chain now
};

// The work a chain may do per second asked for, in candidates scored (a draw walked
// counting an eighth): about what one core of an ordinary machine does in that time.
inline constexpr double workPerSecond = 2e6;

struct SearchSettings {
    // The search stops after the work these seconds allow for (workPerSecond per chain),
    // the same wheel for the same seed and threads on any machine; and in any case once
    // this much time has passed, which on a slower machine may come first.
    double seconds = 10;
    std::int64_t workPerChain = 0;   // 0: seconds * workPerSecond
    std::int64_t movesPerChain = 0;  // 0: none
    std::uint64_t seed = 1;
    int threads = 1;  // chains; 0: one per core
    Acceptance acceptance = Acceptance::tabu;
    // The first wheel of a chain, line by line until no hole is left, stops too when the
    // time is up: the search may then end without a wheel that holds (holes above 0).
    // Off where a wheel must come whole whatever the time (a group's covering).
    bool firstWheelStopsOnClock = true;
    // Where the run began before the search (the file read, the given lines counted):
    // the clock ends the search here if that comes before `seconds` from its own start.
    // The work stays what `seconds` allows, so a seed still gives its wheel.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Called on the calling thread now and then while the chains run.
    std::function<void(const WheelProgress&)> progress;
};

struct WheelSearchResult {
    std::vector<std::int32_t> lines;  // lineSize numbers each, ascending within a line
    std::int64_t lineCount = 0;
    std::int64_t holes = 0;       // by the search's own counts, -1 unknown; the writer checks again
    std::int64_t lowerBound = 0;  // no wheel of the shape has fewer lines
    std::int64_t candidatesScored = 0;
    double seconds = 0;
    std::int64_t countsBytes = 0;  // all chains together
    int chains = 0;
    // The clock ended the search before its work was done: another run with the same seed
    // may give another wheel.
    bool timeRanOut = false;
    // Trim: the work ran out before the counts of the given wheel were built; the lines
    // are the given ones, not searched.
    bool countsUnbuilt = false;
};

// The memory, or a thread, a part of the search asked for was refused; what() names it
// ("the counts of 3 search chains, 41 MiB each"). Nothing of the search is left then.
class MemoryRefused : public std::exception {
  public:
    explicit MemoryRefused(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};

// given: the lines of the file (fill, trim), lineSize numbers each, ascending within a
// line; for trim every number is one of shape.numbers. The shape is one that
// shapeRefusal accepts. Throws MemoryRefused when its memory or its threads cannot be had.
WheelSearchResult searchWheel(WheelTask task, const WheelShape& shape,
                              const std::vector<std::int32_t>& given,
                              const SearchSettings& settings);

}  // namespace sysproof::wheel
