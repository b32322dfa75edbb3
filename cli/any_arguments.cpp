/*
 * Reads the command line and builds the help text of the program whose game is chosen at run time.
 * Both go to the shared parser and help writer under Program::anyGame; only the "pick/pool" text
 * is taken apart here.
 */
#include "cli/any_arguments.h"

#include "cli/help_text.h"
#include "cli/option_table.h"
#include "cli/option_values.h"

namespace sysproof {
std::optional<AnyGameChoice> parseGame(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // The pool's own range starts at 1, so the test below is what keeps it above the pick: "6/49"
    // can pass, while "6/6" is refused.
    const auto pick = wholeNumberFrom(text.substr(0, slash), anyGameFewestPicks, anyGameMostPicks);
    const auto pool = wholeNumberFrom(text.substr(slash + 1), 1, anyGameLargestPool);
    if (!pick || !pool || *pool <= *pick) {
        return std::nullopt;
    }
    AnyGameChoice rules;
    rules.pickSize = *pick;
    rules.poolSize = *pool;
    rules.prizeFloor = defaultPrizeFloor(*pick);
    return rules;
}

AnyInvocation parseAnyArguments(const std::vector<std::string>& args) {
    // --holes-below and --claim are bounded by the game's pick size, which --game gives.
    return parseCommandLine(args, Program::anyGame, maxPickSize);
}

std::string anyUsageText() {
    return helpText(Program::anyGame, AnyGame::programName, "");
}

}  // namespace sysproof
