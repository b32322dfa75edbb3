/*
 * Sends a parsed command line to the run it asks for, over the store of a game already chosen. The
 * analysis, the draws and the wheel commands work on the store's analysis store and return from
 * the switch; the check alone falls out of it and opens a session. Kinds that are no run get a
 * message and exitWrongUse.
 */
#include "cli/check_or_analysis.h"

#include <memory>

#include "cli/analyze_run.h"
#include "cli/draws_run.h"
#include "cli/wheel_run.h"
#include "session/check_session.h"
#include "ui/exit_status.h"
#include "verify/engine_options.h"
#include "verify/pass_progress.h"

namespace sysproof {

int runCheckOrAnalysis(const Invocation& invocation, GameStore& store, ProcessPort& process,
                       HeadlessStreams streams, CheckJsonExtras extras) {
    switch (invocation.kind) {
        case Invocation::Kind::Check:
            break;
        case Invocation::Kind::Analyze:
            // The mode is set on the same store that the next call is given, so it must come
            // first.
            store.analysisStore().setReadMode(invocation.analyze.run.readMode);
            return runHeadlessAnalysis(store.game(), invocation.analyze, store.analysisStore(),
                                       streams);
        case Invocation::Kind::Draws:
            return runHeadlessDraws(store.game(), invocation.check, invocation.draws,
                                    store.analysisStore(), streams);
        case Invocation::Kind::Wheel:
            return runHeadlessWheel(store.game(), invocation.wheel, store.analysisStore(), streams);
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
        case Invocation::Kind::Help:
        case Invocation::Kind::Version:
        case Invocation::Kind::Wrong:
            streams.err << wrongArgumentsMessage(
                               store.game().programName,
                               "give --check FILE, --analyze FILE, --draws HISTORY FILE, --fill, "
                               "--trim or --build")
                        << "\n";
            return exitWrongUse;
    }
    // The engine options carry a pointer to progress, so it is declared before the session and, by
    // the order of destruction, outlives it.
    PassProgress progress;
    const std::unique_ptr<CheckSession> session = store.openSession(
        process, EngineOptions{invocation.check.engine, invocation.check.threads, &progress});
    session->setReadMode(invocation.check.readMode);
    return runHeadlessCheck(invocation.check, *session, progress, streams, extras);
}

}  // namespace sysproof
