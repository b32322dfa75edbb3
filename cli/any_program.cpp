/*
 * Runs one command line for a game whose rules are known only once the arguments are read. The
 * parsed invocation goes through a row of gates: help and version are answered at once, then wrong
 * or window requests, rules the engine refuses and commands that cannot handle a second pool end
 * with exitWrongUse. What is left builds the game and its store and goes to runCheckOrAnalysis,
 * whose status becomes the answer.
 */
#include "cli/any_program.h"

#include <string_view>

#include "cli/any_arguments.h"
#include "cli/check_arguments.h"
#include "cli/check_or_analysis.h"
#include "core/any_game.h"
#include "session/any_game_session.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

// What a game with extras cannot do yet, as one clause; "" when it can. A second pool's
// extras are on every line: the wheel commands make lines of main numbers alone, and the
// stream of fields counts records of main numbers.
std::string extrasRefusal(const AnyInvocation& any) {
    const AnyGameChoice& rules = any.rules;
    // The test is on secondPool, not on extraCount: a game with a bonus but no second pool passes
    // here whatever the command.
    if (rules.secondPool == 0) {
        return "";
    }
    const Invocation& invocation = any.invocation;
    const std::string game = gameSpelling(rules.shape());
    if (invocation.kind == Invocation::Kind::Wheel) {
        return "--fill, --trim and --build make lines of main numbers alone, and a line of " +
               game + " holds its extras too; they work on games of K/N and K/N+B only, for now";
    }
    // The read mode is kept apart for the check and the analysis, so each kind is asked for its
    // own.
    const bool fieldStream = (invocation.kind == Invocation::Kind::Check &&
                              invocation.check.readMode == ReadMode::fieldStream) ||
                             (invocation.kind == Invocation::Kind::Analyze &&
                              invocation.analyze.run.readMode == ReadMode::fieldStream);
    if (fieldStream) {
        return "--field-stream reads records of K numbers, and a line of " + game +
               " holds its extras too; read it by lines";
    }
    return "";
}

int runAnyInvocation(const AnyInvocation& any, ProcessPort& process, HeadlessStreams streams) {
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
        case Invocation::Kind::Wheel:
            break;
        case Invocation::Kind::Wrong:
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
            streams.err << wrongArgumentsMessage(program, invocation.problem) << "\n";
            return exitWrongUse;
    }
    // This refusal is a bare clause closed with a full stop here; the next one goes through
    // wrongArgumentsMessage, which adds the pointer to --help. Both come before the store is
    // built, so refused rules never reach it.
    if (const std::string refusal = anyGameEngineRefusal(any.rules); !refusal.empty()) {
        streams.err << program << ": " << refusal << ".\n";
        return exitWrongUse;
    }
    if (const std::string refusal = extrasRefusal(any); !refusal.empty()) {
        streams.err << wrongArgumentsMessage(program, refusal) << "\n";
        return exitWrongUse;
    }
    // A note, not a refusal: the run goes on. It goes to err so that out holds the answer alone.
    // With pickSize 5, poolSize 50 and a second pool it says "5 main numbers", "as in 5/50" and
    // "extras"; without a second pool the last word is "bonus".
    if (invocation.kind == Invocation::Kind::Check && any.rules.extraCount > 0) {
        streams.err << program << ": " << gameSpelling(any.rules.shape())
                    << ": the check tests the " << any.rules.pickSize
                    << " main numbers of each line, as in " << any.rules.pickSize << "/"
                    << any.rules.poolSize << "; --analyze counts the prize tiers with the "
                    << (any.rules.secondPool > 0 ? "extras" : "bonus") << ".\n";
    }
    const AnyGame game(any.rules);
    AnyGameStore store(game);
    return runCheckOrAnalysis(invocation, store, process, streams, CheckJsonExtras::gameRules);
}

}  // namespace

int runAnyCommandLine(const std::vector<std::string>& args, ProcessPort& process,
                      HeadlessStreams streams) {
    return runAnyInvocation(parseAnyArguments(args), process, streams);
}

}  // namespace sysproof
