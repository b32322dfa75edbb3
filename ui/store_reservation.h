#pragma once

// Start-up's first step: the store's block for every line of the game, taken once.

#include <cstdint>
#include <optional>
#include <string>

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

template <class P>
std::string storeUnavailableMessage() {
    const std::size_t bytes = SystemStore<P>::bytesFor(P::storeCapacity);
    return std::string(P::programName) + " cannot start: it needs " + std::to_string(bytes) +
           " bytes (" + std::to_string(bytes >> 20) + " MiB) of memory to hold every line of the " +
           std::string(P::gameLabel) + " game, and the system refused them.";
}

}  // namespace sysproof
