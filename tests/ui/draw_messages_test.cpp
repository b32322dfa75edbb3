// The words a player reads about the lines of a draw history that are no draw.

#include <gtest/gtest.h>

#include <string>

#include "core/draw_reader.h"
#include "ui/draw_messages.h"

namespace sysproof {
namespace {

// Each case feeds literal history text through readDrawBytes for a given game shape, then compares
// the exact sentence built from the skipped lines in the returned stats. The parameterized test
// covers the list of skipped lines; the two plain tests cover the sentence for a history with no
// draw and the text of a draw's label.
struct WordsCase {
    const char* name;
    GameShape shape;
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure output
// instead of a dump of the struct's bytes.
void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawMessagesTest : public testing::TestWithParam<WordsCase> {};

TEST_P(DrawMessagesTest, NamesEachSkippedLine) {
    const WordsCase& c = GetParam();
    DrawHistory history(c.shape);
    // The reader gets a pointer and a length into c.text, so the parameter's string must stay
    // alive during the call.
    const DrawReadStats stats = readDrawBytes(
        {reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()}, history);
    EXPECT_EQ(skippedDrawsMessage(stats.skipped, c.shape), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, DrawMessagesTest,
    testing::Values(
        WordsCase{"NothingSkipped", {6, 49, 0, 0}, "1,2,3,4,5,6\n", ""},
        WordsCase{"HeaderAndFields",
                  {6, 49, 1, 0},
                  "Date,N1,N2,N3,N4,N5,N6,Bonus\n1,2,3,4,5,6\n2024-05-17,1,2,3,4,5,6\n",
                  "3 lines were skipped: line 1 is a header; line 2 holds 6 fields: a draw is 6 "
                  "numbers and 1 bonus number, after its draw number or date if it has one; "
                  "line 3 holds a date and 6 numbers: a draw is 6 numbers and 1 bonus number."},
        WordsCase{"Numbers",
                  {5, 50, 2, 12},
                  "1,2,3,4,51,1,2\n1,2,3,4,5,13,1\n1,2,3,4,5,2,2\n4,4,3,2,1,1,2\nx,2,3,4,5,1,2\n"
                  "1,2,3,4,5,1,2\n1,2,3,4,5,1,2,3,4\n",
                  "6 lines were skipped: line 1: 51 is above 50; line 2: the extra number 13 is "
                  "above 12; line 3: the extra number 2 appears twice; line 4: 4 appears twice; "
                  "line 5: \"x\" is not a whole number; and 1 more line."},
        WordsCase{"TheFirstField",
                  {3, 10, 0, 0},
                  "Sat,1,2,3\n30/02/2024,1,2,3\n1,,2\n0,1,2\n",
                  "4 lines were skipped: line 1: \"Sat\" is neither a draw number nor a date; "
                  "line 2: 30/02/2024 is no day of the calendar; line 3: field 2 is empty; "
                  "line 4: 0 is below 1."}),
    [](const testing::TestParamInfo<WordsCase>& param) { return std::string(param.param.name); });

// The path is only quoted in the sentence; the bytes come from memory, so no such file has to
// exist.
TEST(DrawMessagesTest, AFileWithoutADrawIsOneSentence) {
    const GameShape shape{6, 49, 0, 0};
    DrawHistory history(shape);
    const std::string text = "1,2,3,4,5,60\n";
    const DrawReadStats stats =
        readDrawBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, history);
    EXPECT_EQ(noDrawSentence("/home/me/draws.csv", "6/49", shape, stats.skipped),
              "\"/home/me/draws.csv\" holds no draw of the 6/49 game (a draw is 6 numbers, after "
              "its draw number or date if it has one); line 1: 60 is above 49.");
}

TEST(DrawMessagesTest, ADrawIsNamedByItsDateOrNumber) {
    DrawLabel date;
    date.kind = DrawLabel::Kind::date;
    date.date = {2024, 5, 7};
    DrawLabel number;
    number.kind = DrawLabel::Kind::number;
    number.number = 1234;
    EXPECT_EQ(drawLabelText(date), "2024-05-07");
    EXPECT_EQ(drawLabelText(number), "draw 1234");
    // A default label, with neither date nor number set, gives empty text.
    EXPECT_EQ(drawLabelText(DrawLabel{}), "");
}

}  // namespace
}  // namespace sysproof
