#pragma once

// Stand-ins for what a program takes from the machine: a store of a few lines instead of
// the game's whole one, and a clock that moves in fixed steps.

#include <cstdint>
#include <vector>

#include "core/system_store.h"
#include "platform/process_port.h"
#include "session/built_in_game.h"

namespace sysproof::testing {

// A store of a few lines instead of a whole game's, for tests that never fill it; as the
// game's store where a run asks for one.
template <class P>
struct SmallStore {
    static constexpr std::int32_t capacity = 64;
    std::vector<std::int32_t> block = std::vector<std::int32_t>(capacity * P::pickSize, 0);
    SystemStore<P> store{block.data(), capacity};
    BuiltInGameStore<P> gameStore{store};
};

// Every reading of the clock is a quarter second after the one before, so each pass
// shows a used time of exactly 0.25 seconds.
class SteppingProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass priority) override { priorities.push_back(priority); }
    double steadySeconds() override {
        now += 0.25;
        return now;
    }

    std::vector<PriorityClass> priorities;
    double now = 36000.0;
};

}  // namespace sysproof::testing
