#pragma once

// The prize tiers of a wheel over every draw of a game with a bonus or a second pool
// (and of a plain K/N game, which has no extras to split its tiers by).
//
// A draw is K main numbers and B extras. What a line wins depends only on which of the
// wheel's numbers the draw holds: S, the main numbers among the wheel's v numbers, and
// T, the extras among the wheel's u extras (a second pool: the numbers the lines' extras
// use; the same pool: the wheel's numbers outside S). So every pair (S, T) is gone
// through once, its best tier taken over the lines, and weighed by the draws that share
// it: C(N - v, K - i) C(M - u, B - j) with a second pool of M, C(N - v, K - i)
// C(N - K - v + i, B - j) with the bonus from the N - K numbers the main draw leaves
// (i = |S|, j = |T|). The counts of pairs per (i, j) are also the verdicts: the worst
// best tier over every S of i and T of j is the tier one line surely reaches.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/game_shape.h"
#include "core/prize_tiers.h"
#include "core/system_store.h"

namespace sysproof {

// The pairs (S, T) with i main numbers among the wheel's and j extras among its extras.
struct TierCell {
    int mainDrawn = 0;               // i
    int extrasDrawn = 0;             // j
    std::int64_t sets = 0;           // pairs (S, T): C(v, i) C(u, j), or C(v, i) C(v - i, j)
    std::uint64_t drawsPerSet = 0;   // draws of the game that share one pair
    std::vector<std::int64_t> best;  // slot t: pairs whose best line wins tier t; last: none

    // The tier one line surely reaches, from 0 for the best; the tiers' count when some
    // pair wins nothing; -1 when the cell has no pair.
    int surelyReached() const {
        for (std::size_t t = best.size(); t-- > 0;) {
            if (best[t] > 0) {
                return static_cast<int>(t);
            }
        }
        return -1;
    }
};

struct TierAnalysis {
    std::uint64_t draws = 0;               // every draw of the game
    std::uint64_t prizeDraws = 0;          // draws some line wins a tier in
    std::vector<std::uint64_t> tierDraws;  // per tier: draws whose best line wins it
    int wheelNumbers = 0;                  // v: the main numbers the lines use
    int wheelExtras = 0;                   // u: the extras the lines use (a second pool)
    std::vector<TierCell> cells;           // i from K down to 0, then j from B down to 0

    const TierCell* cell(int mainDrawn, int extrasDrawn) const {
        for (const TierCell& c : cells) {
            if (c.mainDrawn == mainDrawn && c.extrasDrawn == extrasDrawn) {
                return &c;
            }
        }
        return nullptr;
    }
};

// One set of drawn numbers among the wheel's: the main numbers, then the extras among
// the wheel's extras (a bonus from the same pool: among the wheel's other numbers).
struct TierDrawnSet {
    std::vector<std::int32_t> main;    // ascending
    std::vector<std::int32_t> extras;  // ascending

    bool operator==(const TierDrawnSet&) const = default;
};

// The first `limit` sets of mainDrawn of the wheel's numbers and extrasDrawn of its
// extras whose best line wins less than tier `tier` (from 0 for the best) or nothing:
// what breaks the claim "at least that tier". Ordered by the main numbers, then the
// extras. How many there are in all is the cell's count (TierAnalysis::cell), where its
// sets are drawn at all (drawsPerSet > 0): sets no draw holds break nothing.
std::vector<TierDrawnSet> tierClaimBreakers(const GameShape& shape,
                                            std::span<const PrizeTier> tiers,
                                            const LinesView& lines, int mainDrawn, int extrasDrawn,
                                            int tier, std::size_t limit);

// Every draw of the game, every tier. lines: K main numbers each, then the B extras in a
// second-pool game (stride K + B), ascending in each group, as the reader stores them.
// threads: 0 for every core.
TierAnalysis analyzeTiers(const GameShape& shape, std::span<const PrizeTier> tiers,
                          const LinesView& lines, int threads);

}  // namespace sysproof
