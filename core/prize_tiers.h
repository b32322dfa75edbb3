#pragma once

// The prize tiers of a game, best first, as pairs of hits on one line: "5+2" is exactly
// 5 main and exactly 2 bonus or extra numbers, "5" is short for "5+0", "4+*" is 4 main
// with any extras. A line wins the first listed tier it matches, and a draw the best
// tier any of its lines wins.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_shape.h"

namespace sysproof {

inline constexpr int anyExtraHits = -1;

struct PrizeTier {
    int mainHits = 0;
    int extraHits = 0;  // or anyExtraHits

    constexpr bool matches(int main, int extras) const {
        return main == mainHits && (extraHits == anyExtraHits || extras == extraHits);
    }
    bool operator==(const PrizeTier&) const = default;
};

// "5+2", "5", "4+*": as --prizes takes it, k+0 written k.
std::string tierLabel(const PrizeTier& tier);

// Whether one line can hold `main` main and `extras` extra hits in the game: a bonus
// number from the main pool takes one of the line's K places.
constexpr bool hitsPossible(const GameShape& shape, int main, int extras) {
    if (main < 0 || extras < 0 || main > shape.pickSize || extras > shape.extraCount) {
        return false;
    }
    return shape.hasSecondPool() || main + extras <= shape.pickSize;
}

// Without tiers of its own, a game pays from `prizeFloor` main hits up to K, each split
// by the extras, best first: 5+2, 5+1, 5, 4+2, ... Only the splits a line can hold.
std::vector<PrizeTier> defaultPrizeTiers(const GameShape& shape, int prizeFloor);

// The tiers of a --prizes list, or a sentence that says what is wrong with it. The list
// is best first, and nothing a line can hold more of may rank lower.
std::variant<std::vector<PrizeTier>, std::string> parsePrizeTiers(std::string_view text,
                                                                  const GameShape& shape);

// "5+2,5+1,5": the list as --prizes takes it.
std::string tierListText(std::span<const PrizeTier> tiers);

// The lowest main hits that win without any extra: where the verdicts over the main
// numbers stop. Tiers below it need extras (2+1, 0+1) and count in the odds only. Where
// every tier needs extras, the fewest main hits of any tier, and at least 1.
int mainPrizeFloor(std::span<const PrizeTier> tiers);

// For every pair of hits on a line, the first tier it matches: what the engines look up
// once per line, with no search.
class TierTable {
  public:
    static constexpr std::int8_t noTier = -1;

    TierTable() { clear(); }
    explicit TierTable(std::span<const PrizeTier> tiers) {
        clear();
        for (int main = 0; main <= gameShapeMostPicks; ++main) {
            for (int extras = 0; extras <= gameShapeMostExtras; ++extras) {
                for (std::size_t t = 0; t < tiers.size(); ++t) {
                    if (tiers[t].matches(main, extras)) {
                        index_[static_cast<std::size_t>(main)][static_cast<std::size_t>(extras)] =
                            static_cast<std::int8_t>(t);
                        break;
                    }
                }
            }
        }
    }

    // The tier's place in the list, from 0 for the best, or noTier.
    int tierOf(int main, int extras) const {
        return index_[static_cast<std::size_t>(main)][static_cast<std::size_t>(extras)];
    }

  private:
    void clear() {
        for (auto& row : index_) {
            row.fill(noTier);
        }
    }

    std::array<std::array<std::int8_t, gameShapeMostExtras + 1>, gameShapeMostPicks + 1> index_{};
};

}  // namespace sysproof
