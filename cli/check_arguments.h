#pragma once

// What a command line asks a program for. Both programs take the same arguments:
//   (nothing)        the window
//   FILE             the window, reading FILE as if it had been chosen
//   --check FILE [--json] [--engine reference|fast] [--threads N] [--field-stream]
//   --analyze FILE [--json] [--holes-below G] [--holes OUT.csv] [--all-numbers]
//                  [--report OUT.html] [--claim T/M] [--engine reference|fast] [--threads N]
//   --analyze-dialog the analysis of a file chosen in a dialog, shown in the browser
//   --fill T/M FILE | --trim T/M FILE | --build T/M --numbers LIST, with --out NEW.txt
//                  (wheel_arguments.h)
//   --help, --version
// Every option is a row of the option table (option_table.h), which reads the line.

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
