#include "ui/read_messages.h"

#include "core/lottery_profile.h"
#include "core/shown_name.h"

namespace sysproof {
namespace {

#define SYSPROOF_GAME_WORDS(P) gameWords<P>(),
constexpr GameWords everyGame[] = {SYSPROOF_FOR_EACH_GAME(SYSPROOF_GAME_WORDS)};
#undef SYSPROOF_GAME_WORDS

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

}  // namespace

std::string readFailureSentence(std::string_view path, const ReadStats& stats) {
    const std::string& reason = stats.opened ? stats.readFailure : stats.openFailure;
    return "cannot read \"" + shownName(path) +
           "\": " + (reason.empty() ? "it cannot be opened" : reason) + ".";
}

std::string noValidLineSentence() {
    return "The file holds no valid line, so there is nothing to test.";
}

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
    const std::string records = alignment.misalignedRecords == 1
                                    ? "1 record does"
                                    : std::to_string(alignment.misalignedRecords) + " records do";
    return records + " not start at the beginning of a line, the first on line " +
           std::to_string(alignment.firstLine) + "; line " + std::to_string(alignment.causeLine) +
           " most likely holds " + std::string(likelyCauseText(alignment.cause)) +
           ". Records are counted in fields, not in lines, so every record after it is read "
           "shifted.";
}

std::string likelyShapeSentence(const ReadStats& stats, const GameWords& game) {
    if (stats.skippedRecords() == 0 && stats.alignment.misalignedRecords == 0) {
        return "";
    }
    const LikelyShape shape = likelyShape(stats.shape, game.pickSize);
    const GameWords* other = gameOfPickSize(shape.numbers);
    const std::string start = "Most lines of this file hold " + numbersText(shape.numbers);
    switch (shape.kind) {
        case LikelyShape::Kind::fits:
            return "";
        case LikelyShape::Kind::otherPickSize:
            if (other != nullptr) {
                return start + " after a combination number, so it is most likely a " +
                       std::string(other->gameLabel) + " wheel: open it with " +
                       std::string(other->programName) + ", the " + std::string(other->gameLabel) +
                       " program.";
            }
            return start +
                   " after a combination number, so it is most likely a wheel of "
                   "another game: a " +
                   std::string(game.gameLabel) + " line holds " + numbersText(game.pickSize) + ".";
        case LikelyShape::Kind::noCombinationNumbers:
            if (shape.numbers == game.pickSize) {
                return start +
                       " and no combination number, so every record runs into the next line: "
                       "start each line with its combination number, as in \"" +
                       std::string(game.exampleLine) + "\".";
            }
            if (other != nullptr) {
                return start + " and no combination number, so it is most likely a list of " +
                       std::string(other->gameLabel) +
                       " tickets: " + std::string(other->programName) +
                       " reads it once each line starts with its combination number.";
            }
            return start + " and no combination number, where a " + std::string(game.gameLabel) +
                   " line is a combination number and " + numbersText(game.pickSize) + ".";
    }
    return "";
}

std::string readOutcomeMessage(std::string_view path, const ReadStats& stats, bool anyValidLine,
                               const GameWords& game) {
    if (stats.failed()) {
        return readFailureSentence(path, stats);
    }
    std::string message = anyValidLine ? std::string() : noValidLineSentence();
    for (const std::string& part :
         {misalignmentMessage(stats.alignment), likelyShapeSentence(stats, game)}) {
        if (!part.empty()) {
            message += message.empty() ? part : "\n\n" + part;
        }
    }
    return message;
}

std::string ownNumbersMessage(std::int32_t numbersUsed, std::int32_t highestNumber,
                              const GameWords& game, bool analyzeButton) {
    const std::string program(game.programName);
    const std::string label(game.gameLabel);
    std::string text = "The lines use " + std::to_string(numbersUsed) + " of the " +
                       std::to_string(highestNumber) + " numbers from 1 to " +
                       std::to_string(highestNumber) +
                       ". \"Test data\" counts every number from 1 to the highest, so it finds "
                       "sets that the lines were never meant to cover. To judge the wheel on its "
                       "own numbers, ";
    if (analyzeButton) {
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
