#pragma once

// What a command line asks either built-in program for: the window (with or without a
// FILE to read at once), --check, --analyze, --draws, --analyze-dialog, --fill, --trim,
// --build, --help or --version. Every option is a row of the option table
// (option_table.h), which reads the line; --help lists them all (help_text.h).

#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"
#include "core/lottery_profile.h"

namespace sysproof {

// pickSize bounds --holes-below and --claim.
Invocation parseArguments(const std::vector<std::string>& args, int pickSize = maxPickSize);

// The full sentence for a wrong command line, naming the program and its --help.
std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem);

std::string usageText(std::string_view programName, std::string_view gameLabel);
std::string versionText(std::string_view programName, std::string_view gameLabel);
// The version alone, "1.2.0".
std::string_view versionNumber();

}  // namespace sysproof
