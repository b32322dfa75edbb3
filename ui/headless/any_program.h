#pragma once

// What `sysproof-any` does from main(): the game from --game (with --prize-floor and
// --passes), then --check, --analyze, --fill, --trim or --build for it, on the console
// only. Here
// the game is chosen at run time: the rules make the Game every face renders, the
// session and the analysis store that grow with the file, and the engine that serves
// the rules.

#include <string>
#include <vector>

#include "core/any_game.h"
#include "platform/process_port.h"
#include "session/any_game_session.h"
#include "ui/exit_status.h"
#include "ui/headless/any_arguments.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/check_or_analysis.h"
#include "ui/headless/headless_check.h"

namespace sysproof {

inline int runAnyInvocation(const AnyInvocation& any, ProcessPort& process,
                            HeadlessStreams streams) {
    constexpr std::string_view program = AnyGame::programName;
    const Invocation& invocation = any.invocation;
    switch (invocation.kind) {
        case Invocation::Kind::Help:
            return writeAnswer(program, anyUsageText(), exitChecked, streams);
        case Invocation::Kind::Version:
            return writeAnswer(program, versionText(program, "any K/N"), exitChecked, streams);
        case Invocation::Kind::Check:
        case Invocation::Kind::Analyze:
        case Invocation::Kind::Wheel:
            break;
        case Invocation::Kind::Wrong:
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
            streams.err << wrongArgumentsMessage(program, invocation.problem) << "\n";
            return exitWrongUse;
    }
    if (const std::string refusal = anyGameEngineRefusal(any.rules); !refusal.empty()) {
        streams.err << program << ": " << refusal << ".\n";
        return exitWrongUse;
    }
    const AnyGame game(any.rules);
    AnyGameStore store(game);
    return runCheckOrAnalysis(invocation, store, process, streams, CheckJsonExtras::gameRules);
}

inline int runAnyCommandLine(const std::vector<std::string>& args, ProcessPort& process,
                             HeadlessStreams streams) {
    return runAnyInvocation(parseAnyArguments(args), process, streams);
}

}  // namespace sysproof
