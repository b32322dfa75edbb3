#pragma once

// Everything a command line can ask for apart from the window itself: --check,
// --analyze, --draws, --fill, --trim, --build, --help, --version, wrong arguments, and the
// window or --analyze-dialog asked for in a build that has no window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_arguments.h"
#include "cli/check_or_analysis.h"
#include "cli/check_run.h"
#include "core/game.h"
#include "platform/process_port.h"
#include "session/game_store.h"
#include "ui/exit_status.h"
#include "ui/store_reservation.h"

namespace sysproof {

inline std::string noWindowMessage(const Game& game) {
    const std::string name(game.programName);
    return "This build of " + name + " has no window; check a system with " + name +
           " --check FILE (see " + name + " --help).";
}

// What the command line answers without a system: help, version, wrong arguments, and
// the window asked for in a build that has none. Nothing when a check, an analysis or a
// wheel command is to run.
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
        case Invocation::Kind::Draws:
        case Invocation::Kind::Wheel:
            break;
    }
    return std::nullopt;
}

// reserveStore is called only when a run is about to start; it answers the game's store,
// or null when its memory cannot be had, and the program then stops with exit status 3.
template <class ReserveStore>
int runInvocation(const Game& game, const Invocation& invocation, ReserveStore&& reserveStore,
                  ProcessPort& process, HeadlessStreams streams) {
    if (const std::optional<int> answered = answerWithoutSystem(game, invocation, streams)) {
        return *answered;
    }
    GameStore* store = reserveStore();
    if (store == nullptr) {
        streams.err << storeUnavailableMessage(game) << "\n";
        return exitStoreUnavailable;
    }
    return runCheckOrAnalysis(invocation, *store, process, streams, CheckJsonExtras::windowLabels);
}

// The same from the raw arguments after the program name.
template <class ReserveStore>
int runCommandLine(const Game& game, const std::vector<std::string>& args,
                   ReserveStore&& reserveStore, ProcessPort& process, HeadlessStreams streams) {
    return runInvocation(game, parseArguments(args, game.pickSize), reserveStore, process, streams);
}

}  // namespace sysproof
