#pragma once

// Everything a command line can ask for apart from the window itself: --check, --help,
// --version, wrong arguments, and the window asked for in a build that has none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "session/check_session.h"
#include "ui/headless/analyze_run.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/headless_check.h"
#include "ui/headless/wheel_run.h"
#include "ui/store_reservation.h"
#include "ui/window_port.h"
#include "verify/engine_options.h"
#include "verify/pass_progress.h"

namespace sysproof {

inline std::string noWindowMessage(const Game& game) {
    const std::string name(game.programName);
    return "This build of " + name + " has no window; check a system with " + name +
           " --check FILE (see " + name + " --help).";
}

// What the command line answers without a system: help, version, wrong arguments, and
// the window asked for in a build that has none. Nothing when a check or an analysis
// is to run.
inline std::optional<int> answerWithoutSystem(const Game& game, const Invocation& invocation,
                                              HeadlessStreams streams) {
    switch (invocation.kind) {
        case Invocation::Kind::Help:
            return writeAnswer(game.programName, usageText(game.programName, game.gameLabel),
                               exitChecked, streams);
        case Invocation::Kind::Version:
            return writeAnswer(game.programName, versionText(game.programName, game.gameLabel),
                               exitChecked, streams);
        case Invocation::Kind::Wrong:
            streams.err << wrongArgumentsMessage(game.programName, invocation.problem) << "\n";
            return exitWrongUse;
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
            streams.err << noWindowMessage(game) << "\n";
            return exitWrongUse;
        case Invocation::Kind::Check:
        case Invocation::Kind::Analyze:
            break;
    }
    return std::nullopt;
}

// reserveStore is called only when a check is about to run; it answers the store, or
// null when its memory cannot be had, and the program then stops with exit status 3.
// Here the compiled game meets the run-time one: the check runs through the game's
// session.
template <class P, class ReserveStore>
int runInvocation(const Invocation& invocation, ReserveStore&& reserveStore, ProcessPort& process,
                  HeadlessStreams streams) {
    static constexpr Game game = gameOf<P>();
    if (const std::optional<int> answered = answerWithoutSystem(game, invocation, streams)) {
        return *answered;
    }
    SystemStore<P>* store = reserveStore();
    if (store == nullptr) {
        streams.err << storeUnavailableMessage(game) << "\n";
        return exitStoreUnavailable;
    }
    if (invocation.kind == Invocation::Kind::Analyze) {
        return runHeadlessAnalysis<P>(invocation.analyze, *store, streams);
    }
    PassProgress progress;
    GameCheckSession<P> session(
        *store, process,
        EngineOptions{invocation.check.engine, invocation.check.threads, &progress});
    return runHeadlessCheck(invocation.check, session, progress, streams);
}

// The same from the raw arguments after the program name.
template <class P, class ReserveStore>
int runCommandLine(const std::vector<std::string>& args, ReserveStore&& reserveStore,
                   ProcessPort& process, HeadlessStreams streams) {
    if (isWheelRequest(args)) {
        return runWheelCommandLine<P>(args, reserveStore, streams);
    }
    return runInvocation<P>(parseArguments(args, P::pickSize), reserveStore, process, streams);
}

}  // namespace sysproof
