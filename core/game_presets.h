#pragma once

// The common games with a bonus or a second pool, each with its prize tiers as facts of
// the game: the [game-presets] of games.ini, written out by the build as
// core/game_preset_list.h. A game named on the command line takes its preset's tiers
// unless --prizes gives others.

#include <span>
#include <vector>

#include "core/game_shape.h"
#include "core/prize_tiers.h"

namespace sysproof {

struct GamePreset {
    GameShape shape;
    std::vector<PrizeTier> tiers;  // best first
};

// Every preset with tiers, in the list's order, read once.
std::span<const GamePreset> tieredGamePresets();

// The preset of the game, or nullptr.
const GamePreset* findGamePreset(const GameShape& shape);

}  // namespace sysproof
