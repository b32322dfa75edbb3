#pragma once

// What the dispatches of the run-time games' check and analysis both ask of rules:
// whether they are a built-in game's, and whether the engines serve them at all.

#include <algorithm>

#include "core/lottery_profile.h"
#include "verify/any_game_engine.h"

namespace sysproof::any_game {

template <class P>
constexpr AnyGameRules rulesOf() {
    return AnyGameRules{P::pickSize, P::poolSize, P::prizeFloor};
}

template <class P>
bool isBuiltInPass(int j) {
    return std::find(P::passSizes.begin(), P::passSizes.end(), j) != P::passSizes.end();
}

// Rules outside the limits reach no engine: their arrays would not hold the game.
inline bool served(const AnyGameRules& rules) {
    return anyGameRefusal(rules).empty();
}

}  // namespace sysproof::any_game
