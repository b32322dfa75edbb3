/*
 * Gives the built-in programs their parsing and help by handing Program::builtIn to the shared
 * option table and help text, and joins the short messages itself.
 */
#include "cli/check_arguments.h"

#include <initializer_list>

#include "cli/help_text.h"
#include "cli/option_table.h"
#include "cli/option_values.h"

namespace sysproof {
namespace {

// The version of CMake's project(), set for this library by ui/CMakeLists.txt.
constexpr std::string_view programVersion = SYSPROOF_VERSION;

}  // namespace

Invocation parseArguments(const std::vector<std::string>& args, int pickSize) {
    return parseCommandLine(args, Program::builtIn, pickSize).invocation;
}

// problem is a clause without a full stop: "no FILE" for program p gives "p: no FILE (see p
// --help)." The caller adds the newline, while versionText brings its own.
std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem) {
    return joined({programName, ": ", problem, " (see ", programName, " --help)."});
}

std::string usageText(std::string_view programName, std::string_view gameLabel) {
    return helpText(Program::builtIn, programName, gameLabel);
}

std::string_view versionNumber() {
    return programVersion;
}

std::string versionText(std::string_view programName, std::string_view gameLabel) {
    return joined({programName, " ", programVersion, " (", gameLabel, " lottery)\n"});
}

}  // namespace sysproof
