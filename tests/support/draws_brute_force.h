#pragma once

// What a wheel won in past draws, by a brute force that walks every line of every draw
// and reads the tier list itself: what the draws' tests, of the engine and of the
// programs, hold the answers to.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw_history.h"
#include "core/prize_tiers.h"

namespace sysproof::testing {

struct DrawsByHand {
    std::vector<int> bestTier;  // per draw; -1 for no prize
    std::vector<std::vector<std::int32_t>> linesPerTier;
    std::vector<std::int64_t> drawsPerTier;
    std::int64_t withoutPrize = 0;
    std::int32_t longestDryRun = 0;
    std::int32_t mostWinningLine = -1;
    std::int64_t mostWins = 0;
};

inline int hitsOf(const std::vector<std::int32_t>& line, std::span<const std::int32_t> drawn) {
    int hits = 0;
    for (const std::int32_t n : drawn) {
        hits += static_cast<int>(std::count(line.begin(), line.end(), n));
    }
    return hits;
}

// mains and extras: each line's main numbers and a second pool's extras (empty in a
// game without one).
inline DrawsByHand bruteForceDraws(const std::vector<std::vector<std::int32_t>>& mains,
                                   const std::vector<std::vector<std::int32_t>>& extras,
                                   const DrawHistory& history,
                                   const std::vector<PrizeTier>& tiers) {
    DrawsByHand e;
    e.drawsPerTier.assign(tiers.size(), 0);
    std::vector<std::int64_t> wins(mains.size(), 0);
    std::int32_t run = 0;
    for (std::int32_t d = 0; d < history.count(); ++d) {
        std::vector<std::int32_t> perTier(tiers.size(), 0);
        int best = -1;
        for (std::size_t r = 0; r < mains.size(); ++r) {
            const int mainHits = hitsOf(mains[r], history.mainNumbers(d));
            const int extraHits = hitsOf(history.shape().hasSecondPool() ? extras[r] : mains[r],
                                         history.extraNumbers(d));
            for (std::size_t t = 0; t < tiers.size(); ++t) {
                if (tiers[t].mainHits == mainHits &&
                    (tiers[t].extraHits == anyExtraHits || tiers[t].extraHits == extraHits)) {
                    ++perTier[t];
                    ++wins[r];
                    if (best < 0 || static_cast<int>(t) < best) {
                        best = static_cast<int>(t);
                    }
                    break;
                }
            }
        }
        e.bestTier.push_back(best);
        e.linesPerTier.push_back(perTier);
        if (best >= 0) {
            ++e.drawsPerTier[static_cast<std::size_t>(best)];
            run = 0;
        } else {
            ++e.withoutPrize;
            e.longestDryRun = std::max(e.longestDryRun, ++run);
        }
    }
    for (std::size_t r = 0; r < wins.size(); ++r) {
        if (wins[r] > e.mostWins) {
            e.mostWins = wins[r];
            e.mostWinningLine = static_cast<std::int32_t>(r);
        }
    }
    return e;
}

}  // namespace sysproof::testing
