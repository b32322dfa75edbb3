#pragma once

// The two faces of the record of one --fill, --trim or --build (session/wheel_record.h):
// the readable report and the JSON object.

#include <string>

#include "core/game.h"
#include "session/wheel_record.h"

namespace sysproof {

// The game gives the words for the skipped lines of the file read.
std::string wheelReport(const Game& game, const WheelRecord& record);
std::string wheelJson(const Game& game, const WheelRecord& record);

}  // namespace sysproof
