#pragma once

// The counters one thread of an analysis pass adds subsets to: the best line of each
// subset and, per win level of the pass, the lines holding exactly that level. Threads
// keep their own tallies and merge them at the end; addition does not care in which
// order the subsets came.

#include <array>
#include <cstdint>
#include <vector>

#include "core/lottery_profile.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/win_counter.h"

namespace sysproof {

// The prize levels a pass of J numbers can reach, top first: from all drawn numbers on
// one line (the jackpot) down to the lowest winning hit count.
template <class P, int J>
struct PassLevels {
    static constexpr int top = J < P::pickSize ? J : P::pickSize;
    static constexpr int count = top >= P::prizeFloor ? top - P::prizeFloor + 1 : 0;
    static constexpr std::array<int, count> levels = [] {
        std::array<int, count> found{};
        for (int n = 0; n < count; ++n) {
            found[n] = top - n;
        }
        return found;
    }();
};

// Aligned to a cache line: each thread writes its own.
template <class P, int J>
class alignas(64) PassTally {
    using Levels = PassLevels<P, J>;

  public:
    static constexpr int topHit = J < P::pickSize ? J : P::pickSize;

    explicit PassTally(std::int32_t lineCount) {
        for (int l = 0; l < Levels::count; ++l) {
            wins_.emplace_back(lineCount);
        }
    }

    // hit[x]: lines holding exactly x numbers of the subset, x = 0..topHit; best its
    // largest x with hit[x] > 0.
    template <class Hits>
    void add(const Hits& hit, int best) {
        ++bestHit_[best];
        for (int l = 0; l < Levels::count; ++l) {
            wins_[l].add(hit[Levels::levels[l]]);
        }
    }

    // The fast walk counts, per k, the subsets with some line holding k or more of
    // them (k = 0 counts every subset); the best-line counts follow at the end.
    void addReaching(int k, std::int64_t subsets) { reaching_[k] += subsets; }
    WinCounter& wins(int levelIndex) { return wins_[levelIndex]; }

    void merge(PassTally& other) {
        for (int i = 0; i <= topHit; ++i) {
            bestHit_[i] += other.bestHit_[i];
            reaching_[i] += other.reaching_[i];
        }
        for (int l = 0; l < Levels::count; ++l) {
            wins_[l].merge(other.wins_[l]);
        }
    }

    // Fills the counting fields of the pass's result.
    void report(AnalysisPassResult& result) {
        result.bestHit.assign(bestHit_.begin(), bestHit_.begin() + topHit + 1);
        for (int i = 0; i <= topHit; ++i) {
            result.bestHit[i] += reaching_[i] - (i < topHit ? reaching_[i + 1] : 0);
        }
        result.wins.clear();
        for (int l = 0; l < Levels::count; ++l) {
            result.wins.push_back(WinDistribution{Levels::levels[l], wins_[l].pairs()});
        }
    }

  private:
    std::array<std::int64_t, maxPickSize + 1> bestHit_{};
    std::array<std::int64_t, maxPickSize + 1> reaching_{};
    std::vector<WinCounter> wins_;
};

}  // namespace sysproof
