#pragma once

// The sentences that tell the user what a read found beyond the counts: why a file
// could not be read, that it held no valid line, and where its records stopped falling
// on its lines. The headless check prints them and both windows show them in a message
// box, so the words are the same wherever the user meets them.

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/line_shape.h"
#include "core/read_listener.h"
#include "core/record_alignment.h"
#include "core/skipped_lines.h"

namespace sysproof {

// The words a message needs about the game of the program that read the file.
struct GameWords {
    int pickSize = 0;
    int poolSize = 0;
    std::string_view gameLabel;
    std::string_view programName;
    std::string_view exampleLine;  // a valid line of the file, as in the format help
    int extraCount = 0;            // a second pool's numbers after the main ones on a line
    int extraPool = 0;

    constexpr int lineNumbers() const { return pickSize + extraCount; }
};

constexpr GameWords gameWords(const Game& game) {
    return GameWords{game.pickSize,        game.poolSize,   game.gameLabel, game.programName,
                     game.exampleLines[0], game.extraCount, game.secondPool};
}

template <class P>
constexpr GameWords gameWords() {
    return gameWords(gameOf<P>());
}

// `cannot read "PATH": REASON.`, for a file that could not be opened or not read to its
// end.
std::string readFailureSentence(std::string_view path, const ReadStats& stats);

std::string noValidLineSentence();

// What the file most likely holds where its first record went astray: "an empty line",
// "a field too many", "a field too few", a bare LF; "" when every record begins a line.
std::string_view likelyCauseText(MisalignmentCause cause);

// "2 records do not start at the beginning of a line, the first on line 3; line 2 most
// likely holds an empty line." and why it matters; "" when every record begins a line.
std::string misalignmentMessage(const RecordAlignment& alignment);

// Why one line was skipped, starting with its number: "line 7 holds 8 fields: a line
// holds 6 numbers, or a combination number and 6 numbers", "line 9: 12 appears twice",
// "line 11: 52 is above 49".
std::string skippedLineText(const SkippedLine& line, const GameWords& game);

// "and N more lines" after the texts of the named lines, when more were skipped.
void addMoreSkippedLines(const SkippedLines& skipped, std::vector<std::string>& texts);

// "2 lines were skipped: " and the texts, joined by "; ", then "."; "" for no line.
std::string skippedLinesSentence(std::int64_t count, const std::vector<std::string>& texts);

// The named skipped lines of a read by lines, one text each, then "and N more lines"
// when more were skipped than named; empty when none was skipped.
std::vector<std::string> skippedLineTexts(const SkippedLines& skipped, const GameWords& game);

// "2 lines were skipped: line 7 holds ...; line 9: 12 appears twice." for a read by lines
// that skipped some; "" otherwise.
std::string skippedLinesMessage(const ReadStats& stats, const GameWords& game);

// When records were skipped or left their lines and most of the file's lines look like
// lines of another pick size, or lines with no combination number: one sentence naming
// the likely cause and, where one fits, the program for that game; "" otherwise.
std::string likelyShapeSentence(const ReadStats& stats, const GameWords& game);

// What the window says once a read has ended, or "" when there is nothing to say: the
// open failure, or no valid line (with the misalignment that may explain it), or the
// misalignment alone; then the lines skipped, and the likely shape of the file's lines.
std::string readOutcomeMessage(std::string_view path, const ReadStats& stats, bool anyValidLine,
                               const GameWords& game);

// The caption of the button that analyzes the wheel just read.
inline constexpr std::string_view analyzeNowCaption = "Analyze this wheel";

// For a wheel whose lines use fewer numbers than 1..highest: what "Test data" takes, and
// how to judge the wheel on its own numbers; analyzeButton when the box offers the button
// that does it at once.
std::string ownNumbersMessage(std::int32_t numbersUsed, std::int32_t highestNumber,
                              const GameWords& game, bool analyzeButton);

}  // namespace sysproof
