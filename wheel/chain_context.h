#pragma once

// What the two steps of a chain, build (wheel/build_step.h) and trim
// (wheel/trim_step.h), share: the counts they change, the random stream, the work done so
// far, when to stop, and the status the chain publishes.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "wheel/coverage_counts.h"
#include "wheel/random_stream.h"
#include "wheel/search_chain.h"

namespace sysproof::wheel {

class ChainContext {
  public:
    ChainContext(const ChainInput& input, ChainsShared& shared, ChainStatus& status);

    // Candidates scored and draws walked, weighted: where the chain's work limit falls.
    std::int64_t work() const { return scored + counts.walked() / drawsPerWorkUnit; }
    // The move and work limits first: they fall at the same step on any machine, the
    // clock only where the machine is slower than the work allows for.
    bool stopped();
    // The time is up or the search given up, whatever the work done.
    bool clockRanOut() const;
    // How often a local search looks at the clock: every step where the mask's bits of
    // the step are 0.
    std::int64_t checkMask() const { return checkMask_; }
    // This chain's wheel has the fewest lines a wheel may have: the later chains stop.
    void atFloor();
    void publish(std::int64_t lines, std::int64_t bestLines);

    // T numbers of a hole, at random, ascending: a line holding them closes it.
    void pickTarget(std::uint8_t* target) {
        std::array<std::uint8_t, maxSetSize> hole{};
        counts.pickHole(random(), hole.data());
        for (int i = 0; i < t; ++i) {
            std::swap(hole[i], hole[i + random.below(m - i)]);
        }
        std::copy(hole.begin(), hole.begin() + t, target);
        sortSmall(target, t);
    }

    const ChainInput& input;
    CoverageCounts counts;
    Random random;
    const int k;  // numbers in a line
    const int t;  // hits
    const int m;  // drawn
    std::int64_t moves = 0;
    std::int64_t scored = 0;
    bool timeRanOut = false;  // stopped by the clock, not by its work or the floor

  private:
    ChainsShared& shared_;
    ChainStatus& status_;
    std::int64_t checkMask_;
    std::optional<std::chrono::steady_clock::time_point> lastLook_;
    std::chrono::steady_clock::duration longestStep_{};
};

// The moves a local search may spend before it gives up on one line fewer: doubled after
// each failure up to a limit, back to the start after a success.
class MoveBudget {
  public:
    explicit MoveBudget(std::int64_t base) : base_(base), now_(base) {}

    std::int64_t now() const { return now_; }
    void succeeded() { now_ = base_; }
    void failed() { now_ = std::min(now_ * 2, base_ * 64); }

  private:
    std::int64_t base_;
    std::int64_t now_;
};

}  // namespace sysproof::wheel
