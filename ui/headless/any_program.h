#pragma once

// What `sysproof-any` does from main(): the game from --game (with --prize-floor and
// --passes), then --check or --analyze of a file for it, on the console only. Here
// the game is chosen at run time: the rules make the Game every face renders, the
// session and the analysis store that grow with the file, and the engine that serves
// the rules.

#include <optional>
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
#include "ui/headless/wheel_run.h"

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
        case Invocation::Kind::Draws:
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

// --fill, --trim or --build for the game of --game K/N, which comes off the arguments
// first.
inline int runAnyWheelCommandLine(const std::vector<std::string>& args, HeadlessStreams streams) {
    constexpr std::string_view program = AnyGame::programName;
    std::vector<std::string> rest;
    std::optional<std::string> gameText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--game" && i + 1 < args.size() && !gameText) {
            gameText = args[++i];
        } else if (args[i].starts_with("--game=") && !gameText) {
            gameText = args[i].substr(7);
        } else {
            rest.push_back(args[i]);
        }
    }
    std::optional<AnyGameChoice> rules = gameText ? parseGame(*gameText) : std::nullopt;
    if (rules) {
        rules->passSizes = defaultPassSizes(rules->pickSize, rules->prizeFloor);
    }
    if (!rules) {
        streams.err << wrongArgumentsMessage(
                           program, gameText ? "--game needs K/N, not \"" + *gameText + "\""
                                             : "--game K/N is needed")
                    << "\n";
        return exitWrongUse;
    }
    const WheelInvocation invocation = parseWheelArguments(rest);
    if (!invocation.problem.empty()) {
        streams.err << wrongArgumentsMessage(program, invocation.problem) << "\n";
        return exitWrongUse;
    }
    if (const std::string refusal = anyGameEngineRefusal(*rules); !refusal.empty()) {
        streams.err << program << ": " << refusal << ".\n";
        return exitWrongUse;
    }
    const AnyGame game(*rules);
    AnyGameAnalysisStore store(game);
    return runHeadlessWheel(game.game(), invocation.options, store, streams);
}

inline int runAnyCommandLine(const std::vector<std::string>& args, ProcessPort& process,
                             HeadlessStreams streams) {
    if (isWheelRequest(args)) {
        return runAnyWheelCommandLine(args, streams);
    }
    return runAnyInvocation(parseAnyArguments(args), process, streams);
}

}  // namespace sysproof
