#pragma once

// The headless check's answer for scripts: one JSON object.

#include <string>

#include "ui/headless/check_record.h"

namespace sysproof {

// The whole object, one key or entry per line, ending in a newline. Texts that are not valid
// UTF-8 (a path of odd bytes) carry U+FFFD in place of each bad byte sequence, so the
// object is always valid JSON.
std::string checkJson(const CheckRecord& record);

}  // namespace sysproof
