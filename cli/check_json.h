#pragma once

// The headless check's answer for scripts: one JSON object.

#include <string>
#include <utility>
#include <vector>

#include "cli/json_layout.h"
#include "core/game.h"
#include "core/record_alignment.h"
#include "session/check_record.h"
#include "ui/read_messages.h"

namespace sysproof {

// The whole object, one key or entry per line, ending in a newline. Texts that are not valid
// UTF-8 (a path of odd bytes) carry U+FFFD in place of each bad byte sequence, so the
// object is always valid JSON.
// labels: every control's text once the check has ended, ascending identifier.
std::string checkJson(const Game& game, const CheckRecord& record,
                      const std::vector<std::pair<int, std::string>>& labels);

// The same without labels, for a game with no window, and with the game's rules after its
// name: the pass sizes, the prize floor and the win levels.
std::string checkJsonWithRules(const Game& game, const CheckRecord& record);

// The `misalignedRecords` object: the count, then the first line, the likely cause and
// its line, null while every record begins a line. The analysis answers with it too.
Json alignmentJson(const RecordAlignment& alignment);

// The `skippedLines` object of a read by lines: the count, and the named lines, each its
// line number and why ("line 9: 12 appears twice"); null for a read as a stream of
// fields, which knows records, not lines. The analysis answers with it too.
Json skippedLinesJson(const ReadStats& stats, const GameWords& game);
Json skippedLinesJson(std::int64_t count,
                      const std::vector<std::pair<std::int64_t, std::string>>& whys);

}  // namespace sysproof
