#include "ui/headless/check_arguments.h"

#include <initializer_list>

#include "ui/headless/help_text.h"
#include "ui/headless/option_table.h"

namespace sysproof {
namespace {

// The version of CMake's project(), set for this library by ui/CMakeLists.txt.
constexpr std::string_view programVersion = SYSPROOF_VERSION;

// Messages are built by appending only: GCC 12 warns falsely (-Wrestrict) on a literal
// put in front of a temporary string.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

}  // namespace

Invocation parseArguments(const std::vector<std::string>& args, int pickSize) {
    return parseCommandLine(args, Program::builtIn, pickSize).invocation;
}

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
