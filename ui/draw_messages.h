#pragma once

// The words for what a read of a draw history found beyond its draws: why a line was
// skipped, and the sentence for a file that holds no draw of the game.

#include <string>
#include <string_view>
#include <vector>

#include "core/draw_history.h"
#include "core/draw_label.h"
#include "core/skipped_lines.h"

namespace sysproof {

// "6 numbers", "6 numbers and 1 bonus number", "5 numbers and 2 extra numbers of 1 to 12".
std::string drawFormText(const GameShape& shape);

// Why one line of a history was skipped, starting with its number: "line 1 is a header",
// "line 7 holds 8 fields: a draw is 6 numbers, after its draw number or date if it has
// one", "line 9: 12 appears twice".
std::string skippedDrawText(const SkippedLine& line, const GameShape& shape);

// The named skipped lines, one text each, then "and N more lines" when there were more.
std::vector<std::string> skippedDrawTexts(const SkippedLines& skipped, const GameShape& shape);

// "2 lines were skipped: line 1 is a header; line 9: 12 appears twice."; "" when none was.
std::string skippedDrawsMessage(const SkippedLines& skipped, const GameShape& shape);

// One sentence for a history without a single draw of the game.
std::string noDrawSentence(std::string_view shownPath, std::string_view gameLabel,
                           const GameShape& shape, const SkippedLines& skipped);

// "2024-05-17", "draw 1234", or "" for a draw without either.
std::string drawLabelText(const DrawLabel& label);

}  // namespace sysproof
