/*
 * Turns what a finished read recorded into the English text shown to the user. readOutcomeMessage
 * is the outermost step: a failed read gives its reason alone; otherwise the lack of a valid line,
 * the misalignment, the skipped lines and the likely shape follow as paragraphs. stats.mode picks
 * between two paths below it: a read by lines names single skipped lines and judges the shape by
 * lines, any other mode judges it by records. Nothing is kept between calls, and an empty string
 * stands for nothing to say, which the callers rely on to leave a paragraph out.
 */
#include "ui/read_messages.h"

#include "core/lottery_profile.h"
#include "core/shown_name.h"

namespace sysproof {
namespace {

#define SYSPROOF_GAME_WORDS(P) gameWords<P>(),
// The macro ends in a comma, so its expansions line up as the array's elements. The table is built
// at compile time, and its order decides which game gameOfPickSize finds first.
constexpr GameWords everyGame[] = {SYSPROOF_FOR_EACH_GAME(SYSPROOF_GAME_WORDS)};
#undef SYSPROOF_GAME_WORDS

// Gives the first game whose main pick size matches, or nullptr, which callers must handle. Extra
// numbers play no part in the match. The pointer leads into everyGame, so it stays valid for the
// whole run.
const GameWords* gameOfPickSize(int pickSize) {
    for (const GameWords& game : everyGame) {
        if (game.pickSize == pickSize) {
            return &game;
        }
    }
    return nullptr;
}

std::string numbersText(int count) {
    return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

// Copies by textLength, so the stored text needs no terminating zero; "..." marks a field that was
// cut short.
std::string fieldTextOf(const SkippedLine& line) {
    return std::string(line.text.data(), line.textLength) + (line.truncated ? "..." : "");
}

// Meant for a count of 2 or more: 2 gives "twice", 3 gives "3 times".
std::string timesText(int times) {
    return times == 2 ? "twice" : std::to_string(times) + " times";
}

// ": open it with sysproof6, the 6/60 program." for a game with a program here; "" else.
std::string openWithText(const GameWords* other) {
    // Brings its own leading colon and closing full stop, so it has to come last in a sentence.
    // Without a game it adds neither, and the caller must end the sentence itself.
    return other != nullptr ? ": open it with " + std::string(other->programName) + ", the " +
                                  std::string(other->gameLabel) + " program."
                            : std::string();
}

// Most lines hold a combination number and shape.numbers numbers: a wheel of that game.
std::string otherGameWheelSentence(const LikelyShape& shape, const GameWords& game) {
    const GameWords* other = gameOfPickSize(shape.numbers);
    // Stops after "a " so that either ending below completes it: the other game's label, or "wheel
    // of another game".
    const std::string start = "Most lines of this file hold " + numbersText(shape.numbers) +
                              " after a combination number, so it is most likely a ";
    if (other != nullptr) {
        return start + std::string(other->gameLabel) + " wheel" + openWithText(other);
    }
    return start + "wheel of another game: a " + std::string(game.gameLabel) + " line holds " +
           numbersText(game.pickSize) + ".";
}

// What most lines look like, in words; the two readings differ only in what they say of
// lines without a combination number: noCombinationNumbers(start, shape, other), where
// start is "Most lines of this file hold N numbers" and other the game of lines of N, if
// it has a program here.
template <class NoCombinationNumbers>
std::string likelyShapeWords(const LikelyShape& shape, const GameWords& game,
                             NoCombinationNumbers&& noCombinationNumbers) {
    // Without a default, a compiler can warn when a new kind is added and not handled here.
    switch (shape.kind) {
        case LikelyShape::Kind::fits:
            return "";
        case LikelyShape::Kind::otherPickSize:
            return otherGameWheelSentence(shape, game);
        case LikelyShape::Kind::noCombinationNumbers:
            // The callback gets an unfinished sentence and must close it. Its last argument is
            // nullptr when no game has lines of shape.numbers numbers.
            return noCombinationNumbers(
                "Most lines of this file hold " + numbersText(shape.numbers), shape,
                gameOfPickSize(shape.numbers));
    }
    return "";
}

// Read by lines, a ticket list and a wheel of the game both fit; only lines of another
// game's size, or a game's numbered lines of one number fewer, say the file is another's.
std::string likelyShapeByLinesSentence(const ReadStats& stats, const GameWords& game) {
    // Passes lineNumbers(), the main and extra numbers together, because a line of the game holds
    // both: 5 main and 2 extra numbers make 7. The path by records in likelyShapeSentence passes
    // pickSize instead.
    return likelyShapeWords(
        likelyShapeByLines(stats.shape, game.lineNumbers()), game,
        [&game](const std::string& start, const LikelyShape&, const GameWords* other) {
            if (other != nullptr) {
                return start + ", so it is most likely a list of " + std::string(other->gameLabel) +
                       " tickets" + openWithText(other);
            }
            return start + ", where a " + std::string(game.gameLabel) + " line holds " +
                   numbersText(game.pickSize) +
                   ", with or without a combination number before them.";
        });
}

}  // namespace

std::string readFailureSentence(std::string_view path, const ReadStats& stats) {
    // A file that was opened has its reason in readFailure, one that was not in openFailure. An
    // empty reason falls back to a general wording, so the sentence is complete either way.
    const std::string& reason = stats.opened ? stats.readFailure : stats.openFailure;
    return "cannot read \"" + shownName(path) +
           "\": " + (reason.empty() ? "it cannot be opened" : reason) + ".";
}

std::string noValidLineSentence() {
    return "The file holds no valid line, so there is nothing to test.";
}

// The views refer to string literals, so they outlive the call. The switch has no default, which
// lets a compiler point out a cause added without a text.
std::string_view likelyCauseText(MisalignmentCause cause) {
    switch (cause) {
        case MisalignmentCause::emptyLine:
            return "an empty line";
        case MisalignmentCause::fieldTooMany:
            return "a field too many";
        case MisalignmentCause::fieldTooFew:
            return "a field too few";
        case MisalignmentCause::bareLineFeed:
            return "a line end of LF alone, where the lines before end in CR LF";
        case MisalignmentCause::none:
            break;
    }
    return "";
}

std::string misalignmentMessage(const RecordAlignment& alignment) {
    if (alignment.misalignedRecords == 0) {
        return "";
    }
    // The verb is chosen together with the count so that they agree: "1 record does", "2 records
    // do".
    const std::string records = alignment.misalignedRecords == 1
                                    ? "1 record does"
                                    : std::to_string(alignment.misalignedRecords) + " records do";
    // Expects a cause other than none whenever records are misaligned, since likelyCauseText gives
    // "" for none and the sentence would lack its object.
    return records + " not start at the beginning of a line, the first on line " +
           std::to_string(alignment.firstLine) + "; line " + std::to_string(alignment.causeLine) +
           " most likely holds " + std::string(likelyCauseText(alignment.cause)) +
           ". Records are counted in fields, not in lines, so every record after it is read "
           "shifted.";
}

std::string skippedLineText(const SkippedLine& line, const GameWords& game) {
    const std::string start = "line " + std::to_string(line.line);
    // For 5 main and 2 extra numbers this reads "a line holds 5 numbers and then 2 extra numbers,
    // or a combination number and those 7 numbers".
    const std::string lineHolds =
        game.extraCount > 0
            ? "a line holds " + numbersText(game.pickSize) + " and then " +
                  std::to_string(game.extraCount) + " extra " +
                  (game.extraCount == 1 ? "number" : "numbers") +
                  ", or a combination number and those " + numbersText(game.lineNumbers())
            : "a line holds " + numbersText(game.pickSize) + ", or a combination number and " +
                  numbersText(game.pickSize);
    switch (line.reason) {
        case SkipReason::fieldCount:
            return start + " holds " + std::to_string(line.fields) +
                   (line.fields == 1 ? " field: " : " fields: ") + lineHolds;
        case SkipReason::otherGameLine:
            // The first field is the combination number, so 7 fields are reported as 6 numbers.
            return start + " holds a combination number and " + numbersText(line.fields - 1) +
                   ", as most lines of this file do: " + lineHolds;
        case SkipReason::emptyField:
            return start + ": field " + std::to_string(line.field) + " is empty";
        case SkipReason::notNumber:
            return start + ": \"" + fieldTextOf(line) + "\" is not a number";
        case SkipReason::belowOne:
            return start + ": " + fieldTextOf(line) + " is below 1";
        case SkipReason::abovePool:
            // Main and extra numbers have separate upper limits, so the flag decides which pool's
            // limit is quoted.
            if (line.extra) {
                return start + ": " + fieldTextOf(line) + " is above " +
                       std::to_string(game.extraPool) + ", the highest extra number";
            }
            return start + ": " + fieldTextOf(line) + " is above " + std::to_string(game.poolSize);
        case SkipReason::repeat:
            // Uses the parsed value and not the field's text, as the repeat concerns the number,
            // however it was written.
            return start + ": " + std::to_string(line.value) + " appears " + timesText(line.times) +
                   (line.extra ? " among the extra numbers" : "");
        case SkipReason::header:  // a draw history's own (ui/draw_messages.h)
        case SkipReason::tooFewNumbers:
        case SkipReason::notDrawLabel:
        case SkipReason::impossibleDate:
            break;
    }
    return start;
}

void addMoreSkippedLines(const SkippedLines& skipped, std::vector<std::string>& texts) {
    // With 25 lines skipped and 20 named, this adds "and 5 more lines". It goes in as one more
    // text, so skippedLinesSentence joins it like the others.
    if (const std::int64_t more = skipped.count - skipped.named; more > 0) {
        texts.push_back("and " + std::to_string(more) + (more == 1 ? " more line" : " more lines"));
    }
}

// count covers all skipped lines, named or not, so it can be larger than texts.size(). A count
// above 0 needs at least one text to follow the colon.
std::string skippedLinesSentence(std::int64_t count, const std::vector<std::string>& texts) {
    if (count == 0) {
        return "";
    }
    std::string message = count == 1 ? std::string("1 line was skipped: ")
                                     : std::to_string(count) + " lines were skipped: ";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        message += (i == 0 ? "" : "; ") + texts[i];
    }
    return message + ".";
}

std::vector<std::string> skippedLineTexts(const SkippedLines& skipped, const GameWords& game) {
    std::vector<std::string> texts;
    for (const SkippedLine& line : skipped.namedLines()) {
        texts.push_back(skippedLineText(line, game));
    }
    addMoreSkippedLines(skipped, texts);
    return texts;
}

std::string skippedLinesMessage(const ReadStats& stats, const GameWords& game) {
    if (stats.mode != ReadMode::byLines) {
        return "";
    }
    return skippedLinesSentence(stats.skipped.count, skippedLineTexts(stats.skipped, game));
}

std::string likelyShapeSentence(const ReadStats& stats, const GameWords& game) {
    // The shape is offered just as an explanation for trouble: when no record was skipped or
    // misaligned, an unusual shape goes unmentioned.
    if (stats.skippedRecords() == 0 && stats.alignment.misalignedRecords == 0) {
        return "";
    }
    if (stats.mode == ReadMode::byLines) {
        return likelyShapeByLinesSentence(stats, game);
    }
    return likelyShapeWords(
        likelyShape(stats.shape, game.pickSize), game,
        [&game](const std::string& start, const LikelyShape& shape, const GameWords* other) {
            if (shape.numbers == game.pickSize) {
                return start +
                       " and no combination number, so every record runs into the next line: "
                       "start each line with its combination number, as in \"" +
                       std::string(game.exampleLine) + "\".";
            }
            // Does not use openWithText, because the other program can read the file only after
            // combination numbers have been added.
            if (other != nullptr) {
                return start + " and no combination number, so it is most likely a list of " +
                       std::string(other->gameLabel) +
                       " tickets: " + std::string(other->programName) +
                       " reads it once each line starts with its combination number.";
            }
            return start + " and no combination number, where a " + std::string(game.gameLabel) +
                   " line is a combination number and " + numbersText(game.pickSize) + ".";
        });
}

std::string readOutcomeMessage(std::string_view path, const ReadStats& stats, bool anyValidLine,
                               const GameWords& game) {
    // Comes first because a failed read is answered with its reason alone, without remarks on the
    // lines read before the failure.
    if (stats.failed()) {
        return readFailureSentence(path, stats);
    }
    std::string message = anyValidLine ? std::string() : noValidLineSentence();
    // The list order is the order on screen. The strings live in the braced list until the loop
    // ends, so the reference stays valid.
    for (const std::string& part :
         {misalignmentMessage(stats.alignment), skippedLinesMessage(stats, game),
          likelyShapeSentence(stats, game)}) {
        if (!part.empty()) {
            // The blank line goes between paragraphs only: the first text present, whichever it
            // is, starts the message.
            message += message.empty() ? part : "\n\n" + part;
        }
    }
    return message;
}

std::string ownNumbersMessage(std::int32_t numbersUsed, std::int32_t highestNumber,
                              const GameWords& game, bool analyzeButton) {
    const std::string program(game.programName);
    const std::string label(game.gameLabel);
    // Does not check that numbersUsed is below highestNumber; the caller decides when the message
    // applies. For 20 and 49 it begins "The lines use 20 of the 49 numbers from 1 to 49."
    std::string text = "The lines use " + std::to_string(numbersUsed) + " of the " +
                       std::to_string(highestNumber) + " numbers from 1 to " +
                       std::to_string(highestNumber) +
                       ". \"Test data\" counts every number from 1 to the highest, so it finds "
                       "sets that the lines were never meant to cover. To judge the wheel on its "
                       "own numbers, ";
    if (analyzeButton) {
        // Ends in "later, " so that the lower-case "use" added next carries on the sentence with
        // or without the button. The caption comes from the shared constant.
        text += "\"" + std::string(analyzeNowCaption) +
                "\" below writes its analysis page and opens it in your browser; later, ";
    }
    // The names the desktop shows: the Start-menu entry the installer makes, and the
    // action of the program's desktop entry.
    text += "use \"Analyze a " + label +
            " wheel…\" in the Start menu on Windows or \"Analyze this wheel\" in the desktop "
            "menu on Linux, or run \"" +
            program + " --analyze FILE\".";
    return text;
}

}  // namespace sysproof
