#pragma once

// The headless check's answer for a person: what was read, the estimate line and the
// result grid as a table, plus what the window never says (skipped records, LF-only
// line ends).

#include <string>

#include "core/game.h"
#include "session/check_record.h"

namespace sysproof {

std::string checkReport(const Game& game, const CheckRecord& record);

}  // namespace sysproof
