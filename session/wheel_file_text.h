#pragma once

// A wheel as the system file the programs read back: each line its combination number
// from 1, then its numbers, separated by commas, ended by CR LF. What --fill, --trim and
// --build write, and what the analysis page's link saves.

#include <cstdint>
#include <string>
#include <vector>

namespace sysproof {

// The lines as a system file: "1,3,5,7\r\n", numbered from 1.
std::string wheelFileText(const std::vector<std::int32_t>& lines, int lineSize);

}  // namespace sysproof
