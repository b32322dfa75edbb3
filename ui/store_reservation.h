#pragma once

// Start-up's first step: the store's block for every line of the game, taken once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/system_store.h"
#include "platform/zeroed_memory.h"
#include "ui/exit_status.h"

namespace sysproof {

// Lives as long as the program; the store inside it is never copied or moved.
template <class P>
struct ReservedStore {
    explicit ReservedStore(std::int32_t capacity = P::storeCapacity)
        : memory(platform::ZeroedMemory::reserve(SystemStore<P>::bytesFor(capacity))) {
        if (memory.data() != nullptr) {
            store.emplace(static_cast<std::int32_t*>(memory.data()), capacity);
        }
    }

    bool ok() const { return store.has_value(); }

    platform::ZeroedMemory memory;
    std::optional<SystemStore<P>> store;
};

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
