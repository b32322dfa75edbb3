#pragma once

// A built-in game as its program takes it: the game as a run-time value, and the one way
// from it to the game's compiled store, reader and engines. Its program's main() names
// builtInGame<P>() once; everything after that takes the run-time game and a GameStore.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/game.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "platform/zeroed_memory.h"
#include "session/check_session.h"
#include "session/game_store.h"
#include "session/system_analysis.h"
#include "verify/engine_options.h"

namespace sysproof {

// The compiled store of one game: its pick size and pool are constants in the reader's
// loops, and its block holds every line the game has, so no file outgrows it.
template <class P>
class BuiltInGameStore final : public GameStore {
  public:
    // Over a store of the caller's, which outlives this.
    explicit BuiltInGameStore(SystemStore<P>& store) : store_(store), analysis_(store_) {}

    // Over a block of zeroed memory for capacity lines of the game, kept here.
    BuiltInGameStore(platform::ZeroedMemory block, std::int32_t capacity)
        : block_(std::move(block)),
          owned_(std::in_place, static_cast<std::int32_t*>(block_.data()), capacity),
          store_(*owned_),
          analysis_(store_) {}

    BuiltInGameStore(const BuiltInGameStore&) = delete;
    BuiltInGameStore& operator=(const BuiltInGameStore&) = delete;

    const Game& game() const override { return game_; }
    std::unique_ptr<CheckSession> openSession(ProcessPort& process,
                                              const EngineOptions& engine) override {
        return std::make_unique<GameCheckSession<P>>(store_, process, engine);
    }
    AnalysisStore& analysisStore() override { return analysis_; }

    SystemStore<P>& systemStore() { return store_; }

  private:
    static constexpr Game game_ = gameOf<P>();
    platform::ZeroedMemory block_;
    std::optional<SystemStore<P>> owned_;
    SystemStore<P>& store_;
    BuiltInAnalysisStore<P> analysis_;
};

// The store's block for capacity lines, taken at once; null when the system refuses it.
template <class P>
std::unique_ptr<BuiltInGameStore<P>> reserveBuiltInStore(std::int32_t capacity = P::storeCapacity) {
    platform::ZeroedMemory block =
        platform::ZeroedMemory::reserve(SystemStore<P>::bytesFor(capacity));
    if (block.data() == nullptr) {
        return nullptr;
    }
    return std::make_unique<BuiltInGameStore<P>>(std::move(block), capacity);
}

struct BuiltInGame {
    Game game;
    // The game's store for capacity lines (game.storeCapacity: every line of the game),
    // or null when its memory cannot be had.
    std::unique_ptr<GameStore> (*reserveStore)(std::int32_t capacity);
};

// Where the compiled game meets the run-time one.
template <class P>
constexpr BuiltInGame builtInGame() {
    return BuiltInGame{gameOf<P>(), [](std::int32_t capacity) -> std::unique_ptr<GameStore> {
                           return reserveBuiltInStore<P>(capacity);
                       }};
}

}  // namespace sysproof
