#pragma once

// --check --csv: the passes of the record as rows for a spreadsheet, one per pass after a
// header: the size of the sets, the sets tested, the worst case's count of lines at each
// hit count from the pick size down, the first bad set (its numbers apart by spaces, or
// empty) and the seconds.

#include <string>

#include "core/game.h"
#include "session/check_record.h"

namespace sysproof {

std::string checkCsv(const Game& game, const CheckRecord& record);

}  // namespace sysproof
