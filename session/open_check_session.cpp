/*
 * Opens a check session for a game known only at run time. The game is compared with the built-in
 * ones in turn, and the match leads to code compiled for it, which reserves the store's memory
 * first. A refusal carries a null session and its reason.
 */
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/game.h"
#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/zeroed_memory.h"
#include "session/check_session.h"

namespace sysproof {
namespace {

template <class P>
OpenedSession openGameSession(std::int32_t capacity, ProcessPort& process,
                              const EngineOptions& engine) {
    platform::ZeroedMemory block =
        platform::ZeroedMemory::reserve(SystemStore<P>::bytesFor(capacity));
    // Tested before a session is built, so none ever exists over a missing block.
    if (block.data() == nullptr) {
        return {nullptr, SessionRefusal::NoMemory};
    }
    return {std::make_unique<GameCheckSession<P>>(std::move(block), capacity, process, engine),
            SessionRefusal::None};
}

}  // namespace

OpenedSession openCheckSession(const Game& game, std::int32_t capacity, ProcessPort& process,
                               const EngineOptions& engine) {
// One if per listed game, returning on a match.
#define SYSPROOF_OPEN_IF_GAME(P)                              \
    if (game == gameOf<P>()) {                                \
        return openGameSession<P>(capacity, process, engine); \
    }
    SYSPROOF_FOR_EACH_GAME(SYSPROOF_OPEN_IF_GAME)
#undef SYSPROOF_OPEN_IF_GAME
    return {nullptr, SessionRefusal::UnknownGame};
}

}  // namespace sysproof
