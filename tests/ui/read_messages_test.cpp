// The sentences a read ends with, for files that are not what this game reads: another
// game's wheel, a ticket list without combination numbers, and files that only look odd.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/growing_system_store.h"
#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "core/system_reader.h"
#include "tests/ui/ui_test_support.h"
#include "ui/read_messages.h"

namespace sysproof {
namespace {

template <class P>
ReadStats readText(const std::string& text, ReadMode mode) {
    testing::SmallStore<P> small;
    SilentReadListener listener;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return readSystemBytes(std::span<const std::uint8_t>(bytes, text.size()), small.store, listener,
                           mode);
}

template <class P>
std::string sentenceFor(const std::string& text, ReadMode mode = ReadMode::fieldStream) {
    return likelyShapeSentence(readText<P>(text, mode), gameWords<P>());
}

// Files of other games and ticket lists, each read by either sysproof or sysproof6.
const std::string wheel7 =
    testing::crlfLines({"1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38", "3,5,6,16,19,22,29,30"});
const std::string wheel6 =
    testing::crlfLines({"1,3,6,7,9,16,27", "2,4,8,11,17,19,23", "3,5,6,16,19,22,29"});
const std::string tickets7 = testing::crlfLines(
    {"3,7,11,15,19,23,27", "1,2,5,8,13,21,34", "4,6,9,12,18,25,31", "2,3,5,7,11,13,17"});
const std::string tickets6 =
    testing::crlfLines({"3,7,11,15,19,23", "1,2,5,8,13,21", "4,6,9,12,18,25", "2,3,5,7,11,13"});
const std::string fiveNumbers = testing::crlfLines({"1,4,9,16,25,36", "2,3,5,7,11,13"});

struct SentenceCase {
    const char* name;
    std::string text;
    std::string for7;  // what sysproof says
    std::string for6;  // what sysproof6 says
};

void expectSentences(const std::vector<SentenceCase>& cases, ReadMode mode) {
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sentenceFor<Lotto7of39>(c.text, mode), c.for7);
        EXPECT_EQ(sentenceFor<Lotto6of60>(c.text, mode), c.for6);
    }
}

// What either reading says alike.
const std::vector<SentenceCase> eitherReading = {
    {"lines of a game with no program here", fiveNumbers,
     "Most lines of this file hold 5 numbers after a combination number, so it is most "
     "likely a wheel of another game: a 7/39 line holds 7 numbers.",
     "Most lines of this file hold 5 numbers after a combination number, so it is most "
     "likely a wheel of another game: a 6/60 line holds 6 numbers."},
    {"words, not numbers", testing::crlfLines({"no numbers here at all", "nor here either"}), "",
     ""},
};

// Read as a stream of fields.
TEST(LikelyShapeSentence, NamesTheLikelyCauseAndTheProgramForIt) {
    const std::vector<SentenceCase> cases = {
        {"a 7/39 wheel", wheel7, "",
         "Most lines of this file hold 7 numbers after a combination number, so it is most "
         "likely a 7/39 wheel: open it with sysproof, the 7/39 program."},
        {"a 6/60 wheel", wheel6,
         "Most lines of this file hold 6 numbers after a combination number, so it is most "
         "likely a 6/60 wheel: open it with sysproof6, the 6/60 program.",
         ""},
        {"7-number tickets", tickets7,
         "Most lines of this file hold 7 numbers and no combination number, so every record "
         "runs into the next line: start each line with its combination number, as in "
         "\"1,3,6,7,9,16,27,34\".",
         // Read as 6/60 lines whose first number is taken for the combination number:
         // every record is valid and begins its line, so nothing looks amiss.
         ""},
        {"6-number tickets", tickets6,
         "Most lines of this file hold 6 numbers and no combination number, so it is most "
         "likely a list of 6/60 tickets: sysproof6 reads it once each line starts with its "
         "combination number.",
         "Most lines of this file hold 6 numbers and no combination number, so every record "
         "runs into the next line: start each line with its combination number, as in "
         "\"1,3,6,7,9,16,27\"."},
        {"one odd line among good ones",
         testing::crlfLines({"1,3,6,7,9,16,27,34", "", "2,4,8,11,17,19,23,38",
                             "3,5,6,16,19,22,29,30", "4,1,2,3,4,5,6,7"}),
         "",
         "Most lines of this file hold 7 numbers after a combination number, so it is most "
         "likely a 7/39 wheel: open it with sysproof, the 7/39 program."},
    };
    expectSentences(cases, ReadMode::fieldStream);
    expectSentences(eitherReading, ReadMode::fieldStream);
}

// Read by lines, a ticket list and a wheel of the game both fit; the sentence comes only
// for lines that belong to another game, and names its program from the line sizes.
TEST(LikelyShapeSentence, ByLinesNamesAnotherGameFromTheLineSizesAlone) {
    const std::string wheelOf7 =
        "Most lines of this file hold 7 numbers after a combination number, so it is most "
        "likely a 7/39 wheel: open it with sysproof, the 7/39 program.";
    const std::string wheelOf6 =
        "Most lines of this file hold 6 numbers after a combination number, so it is most "
        "likely a 6/60 wheel: open it with sysproof6, the 6/60 program.";
    const std::vector<SentenceCase> cases = {
        {"a 7/39 wheel", wheel7, "", wheelOf7},
        // 7 fields a line, numbered 1, 2, 3: records of a 6-number game, not 7/39 tickets.
        {"a 6/60 wheel", wheel6, wheelOf6, ""},
        // Every 7-number ticket is a 6/60 record whose first number is taken for the
        // combination number: nothing is skipped, so nothing looks amiss.
        {"7-number tickets", tickets7, "", ""},
        {"6-number tickets", tickets6,
         "Most lines of this file hold 6 numbers, so it is most likely a list of 6/60 tickets: "
         "open it with sysproof6, the 6/60 program.",
         ""},
        {"one odd line among good ones",
         testing::crlfLines({"1,3,6,7,9,16,27,34", "", "2,4,8,11,17,19,23,38",
                             "3,5,6,16,19,22,29,30", "4,1,2,3,4,5,6,7,8"}),
         "", wheelOf7},
    };
    expectSentences(cases, ReadMode::byLines);
    expectSentences(eitherReading, ReadMode::byLines);
}

// Each reason a line is skipped, in the words the player reads, and how many are named.
TEST(SkippedLinesMessage, NamesEachLineAndWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::string for7;
    };
    const std::string lineHolds = "a line holds 7 numbers, or a combination number and 7 numbers";
    const std::vector<Case> cases = {
        {"every line read", testing::crlfLines({"1,3,6,7,9,16,27,34", "3,6,7,9,16,27,34"}), ""},
        {"fields", testing::crlfLines({"1,2,3,4,5,6", "7", "1,2,3,4,5,6,7,8,9"}),
         "3 lines were skipped: line 1 holds 6 fields: " + lineHolds + "; line 2 holds 1 field: " +
             lineHolds + "; line 3 holds 9 fields: " + lineHolds + "."},
        {"numbers",
         testing::crlfLines({"1,2,3,4,5,6,40", "0,1,2,3,4,5,6", "1,2,3,4,5,5,5", "1,2,Ten,4,5,6,7",
                             "1,2,,3,4,5,6,7"}),
         "5 lines were skipped: line 1: 40 is above 39; line 2: 0 is below 1; line 3: 5 appears "
         "3 times; line 4: \"Ten\" is not a number; line 5: field 3 is empty."},
        {"a long field, cut", testing::crlfLines({"1,2,3,4,5,6,x123456789012345678901234567890"}),
         "1 line was skipped: line 1: \"x12345678901234567890123...\" is not a number."},
        {"more than are named",
         testing::crlfLines({"1", "2", "3", "4", "5", "6", "7", "1,3,6,7,9,16,27,34"}),
         "7 lines were skipped: line 1 holds 1 field: " + lineHolds +
             "; line 2 holds 1 field: " + lineHolds + "; line 3 holds 1 field: " + lineHolds +
             "; line 4 holds 1 field: " + lineHolds + "; line 5 holds 1 field: " + lineHolds +
             "; and 2 more lines."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(skippedLinesMessage(readText<Lotto7of39>(c.text, ReadMode::byLines),
                                      gameWords<Lotto7of39>()),
                  c.for7);
    }
    // The stream of fields knows records, not lines: it names none.
    EXPECT_EQ(skippedLinesMessage(readText<Lotto7of39>("1,2,3\r\n", ReadMode::fieldStream),
                                  gameWords<Lotto7of39>()),
              "");
}

// A game with a second pool names the group a number failed in, and reads lines of its
// main and extra numbers as its own, never as another game's.
TEST(SkippedLinesMessage, NamesTheExtrasOfASecondPool) {
    GrowingSystemStore store(5, 50, 2, 12);
    SilentReadListener listener;
    const std::string text = testing::crlfLines(
        {"1,3,6,7,9,16,2,13", "2,3,6,7,9,16,4,4", "3,3,6,7,9,51,2,11", "4,1,2,3,4,5",
         "5,4,8,11,17,19,1,12", "6,5,6,16,19,22,3,5", "7,1,7,8,9,10,7,3"});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const ReadStats stats = readSystemBytes(std::span<const std::uint8_t>(bytes, text.size()),
                                            store, listener, ReadMode::byLines);
    GameWords game{5, 50, "5/50+2/12", "sysproof-any", "1,3,6,7,9,16,2,11", 2, 12};
    EXPECT_EQ(skippedLinesMessage(stats, game),
              "4 lines were skipped: line 1: 13 is above 12, the highest extra number; line 2: 4 "
              "appears twice among the extra numbers; line 3: 51 is above 50; line 4 holds 6 "
              "fields: a line holds 5 numbers and then 2 extra numbers, or a combination number "
              "and those 7 numbers.");
    EXPECT_EQ(likelyShapeSentence(stats, game), "");
}

// The window's words for a wheel of a player's own numbers: the desktop's own names for
// the analysis (the Start-menu entry the installer makes, the desktop entry's action),
// and the box's button when it has one.
TEST(OwnNumbersMessage, SaysWhatTestDataTakesAndHowToJudgeTheWheel) {
    const std::string start =
        "The lines use 14 of the 39 numbers from 1 to 39. \"Test data\" counts every number "
        "from 1 to the highest, so it finds sets that the lines were never meant to cover. To "
        "judge the wheel on its own numbers, ";
    const std::string desktop =
        "use \"Analyze a 7/39 wheel…\" in the Start menu on Windows or \"Analyze this wheel\" "
        "in the desktop menu on Linux, or run \"sysproof --analyze FILE\".";
    EXPECT_EQ(ownNumbersMessage(14, 39, gameWords<Lotto7of39>(), false), start + desktop);
    EXPECT_EQ(ownNumbersMessage(14, 39, gameWords<Lotto7of39>(), true),
              start +
                  "\"Analyze this wheel\" below writes its analysis page and opens it in your "
                  "browser; later, " +
                  desktop);
    EXPECT_EQ(ownNumbersMessage(14, 39, gameWords<Lotto7of39>(), true).find(".cmd"),
              std::string::npos);
}

}  // namespace
}  // namespace sysproof
