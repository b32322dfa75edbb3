#pragma once

// The command lines that make a wheel rather than judge one: --fill T/M FILE, --trim T/M
// FILE and --build T/M --numbers LIST, each with --out NEW.txt; the option table
// (option_table.h) reads them and --help lists what else goes with each. LIST is "1-49"
// or "3,7,11" or both mixed ("1-10,15").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"

namespace sysproof {

struct WheelInvocation {
    WheelOptions options;
    std::string problem;  // what is wrong, a clause without a final stop; "" when right
};

// A wheel command's arguments alone, as the built-in programs read them.
WheelInvocation parseWheelArguments(const std::vector<std::string>& args);

// "1-10,15" as ascending distinct numbers, or empty when it is not such a list.
std::vector<std::int32_t> parseNumberList(const std::string& text);

}  // namespace sysproof
