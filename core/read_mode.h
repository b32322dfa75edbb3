#pragma once

// How a system file is read. By lines, as players write their wheels: every line is a
// record, a ticket, nothing, or skipped. As a stream of fields, the older rule: records
// of pickSize + 1 fields counted across the lines, for files that were written for it.

#include <cstdint>

namespace sysproof {

enum class ReadMode : std::uint8_t { byLines, fieldStream };

}  // namespace sysproof
