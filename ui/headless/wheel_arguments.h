#pragma once

// The command lines that make a wheel rather than judge one:
//   --fill T/M FILE --out NEW.txt [--numbers LIST] [--all-numbers]
//   --trim T/M FILE --out NEW.txt
//   --build T/M --numbers LIST --out NEW.txt
// each with [--seconds S] [--seed X] [--threads N] [--json]. LIST is "1-49" or "3,7,11"
// or both mixed ("1-10,15").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/read_mode.h"
#include "wheel/wheel_search.h"

namespace sysproof {

struct WheelOptions {
    wheel::WheelTask task = wheel::WheelTask::build;
    int hits = 0;      // T
    int drawn = 0;     // M
    std::string file;  // fill, trim: as typed
    std::string out;
    std::vector<std::int32_t> numbers;  // --numbers, ascending and distinct; empty without
    bool allNumbers = false;
    double seconds = 10;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: every core
    bool json = false;
    ReadMode readMode = ReadMode::byLines;  // --field-stream: records counted across lines
};

struct WheelInvocation {
    WheelOptions options;
    std::string problem;  // what is wrong, a clause without a final stop; "" when right
};

// True when the arguments ask for --fill, --trim or --build (and not for --help or
// --version, which answer as they do for any command line).
bool isWheelRequest(const std::vector<std::string>& args);

WheelInvocation parseWheelArguments(const std::vector<std::string>& args);

// The options of the three commands for a program's --help, ending with an empty line;
// the examples start with command ("sysproof", "sysproof-any --game 6/49").
std::string wheelUsageText(std::string_view command);

// "1-10,15" as ascending distinct numbers, or empty when it is not such a list.
std::vector<std::int32_t> parseNumberList(const std::string& text);

}  // namespace sysproof
