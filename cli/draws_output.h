#pragma once

// The faces of the draws a wheel has already seen, each rendered from one DrawRecord:
// the readable report's section, the JSON object `draws`, and the CSV of one row per
// draw.

#include <string>
#include <string_view>

#include "cli/json_layout.h"
#include "session/draw_run.h"

namespace sysproof {

// "Draws of FILE: ...", then a row per tier, the draws without a prize, the longest run
// without one and the line that won most often; ends in a newline.
std::string drawsReport(const DrawRecord& record);

Json drawsJson(const DrawRecord& record);

// A header row, then one row per draw in the file's order: its place, its line, its date
// or draw number, its numbers, its prize and the lines of each tier. CR LF, as
// spreadsheets write it.
std::string drawsCsv(const DrawRecord& record);

// "line 4 (3, 7, 12, 19, 25, 33), a prize in 45 of the 1,234 draws" for the line that won
// most often, or "no line won a prize" when none did.
std::string mostWinningLineText(const DrawRecord& record);

// "17 draws, lines 123 to 139 (2024-05-17 to 2024-09-06)", or "none" without such a
// draw.
std::string longestDryRunText(const DrawRecord& record);

// A draw's numbers as written in the outputs: "3 7 12 19 25 33" and the extras after
// "+": "3 7 12 19 25 + 2 11".
std::string drawNumbersText(const DrawRecord& record, std::int32_t draw);

}  // namespace sysproof
