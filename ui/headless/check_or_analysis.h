#pragma once

// The check or the analysis a command line asks for, over its game's store: what every
// program's command line runs once it knows its game and has answered whatever needs
// no system.

#include <memory>

#include "platform/process_port.h"
#include "session/check_session.h"
#include "session/game_store.h"
#include "ui/headless/analyze_run.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/draws_run.h"
#include "ui/headless/headless_check.h"
#include "verify/engine_options.h"
#include "verify/pass_progress.h"

namespace sysproof {

// invocation asks for --check or --analyze; extras: what the check's JSON adds to the
// record (the window's labels, or the game's rules where no window is).
inline int runCheckOrAnalysis(const Invocation& invocation, GameStore& store, ProcessPort& process,
                              HeadlessStreams streams, CheckJsonExtras extras) {
    if (invocation.kind == Invocation::Kind::Draws) {
        return runHeadlessDraws(store.game(), invocation.check, invocation.draws,
                                store.analysisStore(), streams);
    }
    if (invocation.kind == Invocation::Kind::Analyze) {
        store.analysisStore().setReadMode(invocation.analyze.run.readMode);
        return runHeadlessAnalysis(store.game(), invocation.analyze, store.analysisStore(),
                                   streams);
    }
    PassProgress progress;
    const std::unique_ptr<CheckSession> session = store.openSession(
        process, EngineOptions{invocation.check.engine, invocation.check.threads, &progress});
    session->setReadMode(invocation.check.readMode);
    return runHeadlessCheck(invocation.check, *session, progress, streams, extras);
}

}  // namespace sysproof
