#pragma once

// Start-up's first step is the store's block for every line of the game, taken once
// (session/built_in_game.h); this says what it takes, and what the program answers when
// the system refuses it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game.h"

namespace sysproof {

// The store's block for every line of the game: capacity lines of pickSize numbers.
constexpr std::size_t storeBytes(const Game& game) {
    return static_cast<std::size_t>(game.storeCapacity) * static_cast<std::size_t>(game.pickSize) *
           sizeof(std::int32_t);
}

inline std::string storeUnavailableMessage(const Game& game) {
    const std::size_t bytes = storeBytes(game);
    return std::string(game.programName) + " cannot start: it needs " + std::to_string(bytes) +
           " bytes (" + std::to_string(bytes >> 20) + " MiB) of memory to hold every line of the " +
           std::string(game.gameLabel) + " game, and the system refused them.";
}

}  // namespace sysproof
