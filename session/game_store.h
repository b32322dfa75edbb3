#pragma once

// Where a game's systems are held, and what reads into that place and checks or analyses
// what it holds: a built-in game's block reserved for every line it has
// (session/built_in_game.h), or a run-time game's that grows with the file
// (session/any_game_session.h). The program entries and the command line see only this
// and the game as a run-time value.

#include <memory>

#include "core/game.h"
#include "platform/process_port.h"
#include "session/check_session.h"
#include "session/system_analysis.h"
#include "verify/engine_options.h"

namespace sysproof {

class GameStore {
  public:
    virtual ~GameStore() = default;

    virtual const Game& game() const = 0;
    // A check session over the store, which outlives it; engine chooses the engine and
    // hears of the passes' progress.
    virtual std::unique_ptr<CheckSession> openSession(ProcessPort& process,
                                                      const EngineOptions& engine) = 0;
    // The analysis over the store.
    virtual AnalysisStore& analysisStore() = 0;
};

}  // namespace sysproof
