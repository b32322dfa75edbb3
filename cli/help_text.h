#pragma once

// --help of each program, written from the option table: the usage of every mode, each
// option with its help line and its default, grouped by the modes it goes with, the
// examples and the exit statuses.

#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace sysproof {

// gameLabel: "7/39" for a built-in program; unused for sysproof-any.
std::string helpText(Program program, std::string_view programName, std::string_view gameLabel);

// The lines "For example:" shows, each as the arguments after the program's name; they
// name the files wheel.txt (a wheel of the line's game: the built-in program's, or the
// one --game names) and wheel.html, built.txt, filled.txt and trimmed.txt to write.
std::vector<std::vector<std::string>> helpExamples(Program program);

}  // namespace sysproof
