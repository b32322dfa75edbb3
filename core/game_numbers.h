#pragma once

// The numbers of a game that follow from its pick size and pool: each profile of the
// game list (games.ini, written out as core/game_list.h by the build) derives from
// GameNumbers<pick, pool> and adds only what the list says of it.

#include <array>
#include <cstdint>

#include "core/binomial.h"

namespace sysproof {

// Largest pick size of any game: result records are sized for it.
inline constexpr int maxPickSize = 7;

template <int Pick, int Pool>
struct GameNumbers {
    static constexpr int pickSize = Pick;
    static constexpr int poolSize = Pool;
    // Every different line once.
    static constexpr std::int32_t storeCapacity = static_cast<std::int32_t>(binomial(Pool, Pick));
    // A pass per size of the good numbers' set: the whole line, then one and two fewer.
    static constexpr std::array<int, 3> passSizes{Pick, Pick - 1, Pick - 2};
    // The win rows: the three hit counts below a whole line; the lowest is the prize floor.
    static constexpr std::array<int, 3> winLevels{Pick - 1, Pick - 2, Pick - 3};
    static constexpr int prizeFloor = winLevels[2];
    // The first whole million above any count a line can have, so that no count
    // reaches it.
    static constexpr std::int32_t worstSentinel = (storeCapacity / 1000000 + 1) * 1000000;
};

}  // namespace sysproof
