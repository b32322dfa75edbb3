// Draw histories as lottery sites and spreadsheets write them: each gives its draws in the
// file's order, each group of numbers ascending, with its number or date, and names the
// lines that are no draw of the game.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/draw_reader.h"

namespace sysproof {
namespace {

using Numbers = std::vector<std::int32_t>;

// The defaulted comparison lets EXPECT_EQ match whole vectors of these, so a wrong reason, a wrong
// line or a wrong order each fails a case.
struct Skipped {
    std::int64_t line;
    SkipReason reason;
    bool operator==(const Skipped&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failure would print raw bytes.
void PrintTo(const Skipped& s, std::ostream* out) {
    *out << "{line " << s.line << ", reason " << static_cast<int>(s.reason) << "}";
}

struct Draw {
    Numbers main;
    Numbers extras;
    DrawLabel label;
    std::int64_t line = 0;
    bool operator==(const Draw&) const = default;
};

void PrintTo(const Draw& d, std::ostream* out) {
    *out << "{line " << d.line << ":";
    for (const auto n : d.main) {
        *out << " " << n;
    }
    *out << " +";
    for (const auto n : d.extras) {
        *out << " " << n;
    }
    *out << " label " << static_cast<int>(d.label.kind) << " " << d.label.number << " "
         << d.label.date.year << "-" << d.label.date.month << "-" << d.label.date.day << "}";
}

struct Read {
    std::vector<Draw> draws;
    // Holds just the lines the reader kept by name, so it can be shorter than skippedCount, which
    // counts them all.
    std::vector<Skipped> skipped;
    std::int64_t skippedCount = 0;
};

// Runs the reader over text held in memory and copies the outcome into plain vectors, since the
// history and its buffer end with this function. The buffer size sets where refills fall and must
// not change the result.
Read readDraws(const std::string& text, const GameShape& shape, std::size_t bufferSize = 4096) {
    DrawHistory history(shape);
    // The length comes from size(), not from a terminator, so the zero bytes of UTF-16 text reach
    // the reader.
    MemorySource source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::vector<std::uint8_t> buffer(bufferSize);
    BufferedBytes<MemorySource> bytes(source, buffer);
    const DrawReadStats stats = readDrawHistory(bytes, history);
    Read read;
    for (std::int32_t d = 0; d < history.count(); ++d) {
        const auto main = history.mainNumbers(d);
        const auto extras = history.extraNumbers(d);
        read.draws.push_back({Numbers(main.begin(), main.end()),
                              Numbers(extras.begin(), extras.end()), history.label(d),
                              history.line(d)});
    }
    for (const SkippedLine& line : stats.skipped.namedLines()) {
        read.skipped.push_back({line.line, line.reason});
    }
    read.skippedCount = stats.skipped.count;
    return read;
}

// The values are the count of main numbers, their pool, the count of extras and the pool of the
// extras. An extra pool of 0 with one extra means the bonus comes from the main pool: under 6/49 a
// bonus of 50 is above the pool and one equal to a main number is a repeat.
constexpr GameShape sixOf49{6, 49, 0, 0};
constexpr GameShape sixOf49Bonus{6, 49, 1, 0};
constexpr GameShape fiveOf50TwoOf12{5, 50, 2, 12};

// Takes year, month, day, whatever order the text has; the number keeps its default.
DrawLabel dated(int year, int month, int day) {
    DrawLabel label;
    label.kind = DrawLabel::Kind::date;
    label.date = {year, month, day};
    return label;
}

DrawLabel numbered(std::int64_t number) {
    DrawLabel label;
    label.kind = DrawLabel::Kind::number;
    label.number = number;
    return label;
}

struct ReadCase {
    const char* name;
    GameShape shape;
    std::string text;
    std::vector<Draw> draws;
    // Must list every skipped line of the text, because the test compares the full count with this
    // size. A case can therefore skip no more than namedSkippedLines lines; longer runs need a
    // test of their own.
    std::vector<Skipped> skipped;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases run under the suite name Histories/DrawReaderTest, apart from the plain tests further
// down that share the bare name.
class DrawReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DrawReaderTest, ReadsTheDrawsAndNamesWhatItSkips) {
    const ReadCase& c = GetParam();
    // A small buffer puts a byte-order mark, a CR LF and a UTF-16 unit across refills.
    for (const std::size_t bufferSize : {std::size_t{4096}, std::size_t{3}}) {
        // With 3 bytes the UTF-8 mark fills the buffer exactly, and in the UTF-16 case FF FE 44
        // leaves the second byte of the letter D to the next refill.
        const Read read = readDraws(c.text, c.shape, bufferSize);
        EXPECT_EQ(read.draws, c.draws) << "buffer " << bufferSize;
        EXPECT_EQ(read.skipped, c.skipped) << "buffer " << bufferSize;
        EXPECT_EQ(read.skippedCount, static_cast<std::int64_t>(c.skipped.size()));
    }
}

// Works for ASCII only: each character becomes its byte and a zero high byte, so "D" gives 44 00
// after the FF FE mark.
std::string utf16LittleEndian(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// The label expected when a line holds numbers alone.
const DrawLabel none{};

// The number of fields decides whether a label leads the line: in 6/49, six fields are bare
// numbers and seven start with a date or draw number, while five or eight give fieldCount. A date
// with five numbers also makes six fields, so it passes that count and fails as tooFewNumbers.
// Slashed and dotted dates are day first: 10/05/2024 is 10 May. 2000 is a leap year, being
// divisible by 400, and 1900 is not. The UTF-8 mark is a separate literal because \xBF would
// otherwise swallow the digits after it. Case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Histories, DrawReaderTest,
    testing::Values(
        ReadCase{"DatesInThreeFormsKeepTheFilesOrder",
                 sixOf49,
                 "2024-05-17,3,7,12,19,25,33\r\n"
                 "10/05/2024;1;2;3;4;5;49\r\n"
                 "3.5.2024\t9 8 7 6 5 4\r\n",
                 {{{3, 7, 12, 19, 25, 33}, {}, dated(2024, 5, 17), 1},
                  {{1, 2, 3, 4, 5, 49}, {}, dated(2024, 5, 10), 2},
                  {{4, 5, 6, 7, 8, 9}, {}, dated(2024, 5, 3), 3}},
                 {}},
        ReadCase{"DrawNumbersOrNothingFirst",
                 sixOf49,
                 "1012,3,7,12,19,25,33\n4,8,15,16,23,42\n",
                 {{{3, 7, 12, 19, 25, 33}, {}, numbered(1012), 1},
                  {{4, 8, 15, 16, 23, 42}, {}, none, 2}},
                 {}},
        ReadCase{"AHeaderIsSkippedAndNamed",
                 sixOf49Bonus,
                 "Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus\n"
                 "17.05.2024;3;7;12;19;25;33;41\n",
                 {{{3, 7, 12, 19, 25, 33}, {41}, dated(2024, 5, 17), 2}},
                 {{1, SkipReason::header}}},
        ReadCase{"QuotedFieldsOfASpreadsheet",
                 sixOf49,
                 "\"Draw\",\"N1\",\"N2\",\"N3\",\"N4\",\"N5\",\"N6\"\n"
                 "\"7\",\"3\",\"7\",\"12\",\"19\",\"25\",\"33\"\n",
                 {{{3, 7, 12, 19, 25, 33}, {}, numbered(7), 2}},
                 {{1, SkipReason::header}}},
        ReadCase{"OnlyTheFirstLineMayBeAHeader",
                 sixOf49,
                 "1,2,3,4,5,6\nDate,N1,N2,N3,N4,N5,N6\n",
                 {{{1, 2, 3, 4, 5, 6}, {}, none, 1}},
                 {{2, SkipReason::notDrawLabel}}},
        ReadCase{"DrawsWithBadNumbersAreSkippedByLine",
                 sixOf49,
                 "1,2,3,4,5,50\n"   // out of range
                 "1,2,3,4,5,5\n"    // a repeat
                 "0,1,2,3,4,5\n"    // below 1
                 "1,2,,4,5,6\n"     // an empty field
                 "1,2,3.5,4,5,6\n"  // no whole number
                 "2,3,4,5,6,7\n",
                 {{{2, 3, 4, 5, 6, 7}, {}, none, 6}},
                 {{1, SkipReason::abovePool},
                  {2, SkipReason::repeat},
                  {3, SkipReason::belowOne},
                  {4, SkipReason::emptyField},
                  {5, SkipReason::notNumber}}},
        ReadCase{"LinesThatAreNoDrawAreSkippedByLine",
                 sixOf49,
                 "1,2,3,4,5\n"               // too few numbers
                 "2024-05-17,1,2,3,4,5\n"    // a date and a number too few
                 "31/02/2024,1,2,3,4,5,6\n"  // no such day
                 "Sat,1,2,3,4,5,6\n"         // no draw number
                 "1,2,3,4,5,6,7,8\n"         // too many
                 "2,3,4,5,6,7\n",
                 {{{2, 3, 4, 5, 6, 7}, {}, none, 6}},
                 {{1, SkipReason::fieldCount},
                  {2, SkipReason::tooFewNumbers},
                  {3, SkipReason::impossibleDate},
                  {4, SkipReason::notDrawLabel},
                  {5, SkipReason::fieldCount}}},
        ReadCase{"LineEndsOfEveryKind",
                 sixOf49,
                 "1,2,3,4,5,6\r\n7,8,9,10,11,12\r13,14,15,16,17,18\n\n19,20,21,22,23,24",
                 {{{1, 2, 3, 4, 5, 6}, {}, none, 1},
                  {{7, 8, 9, 10, 11, 12}, {}, none, 2},
                  {{13, 14, 15, 16, 17, 18}, {}, none, 3},
                  {{19, 20, 21, 22, 23, 24}, {}, none, 5}},
                 {}},
        ReadCase{"AUtf8ByteOrderMark",
                 sixOf49,
                 "\xEF\xBB\xBF"
                 "2024-05-17,33,25,19,12,7,3\r\n",
                 {{{3, 7, 12, 19, 25, 33}, {}, dated(2024, 5, 17), 1}},
                 {}},
        ReadCase{"Utf16FromNotepad",
                 sixOf49,
                 utf16LittleEndian("Date,N1,N2,N3,N4,N5,N6\r\n17/05/2024,1,2,3,4,5,6\r\n"),
                 {{{1, 2, 3, 4, 5, 6}, {}, dated(2024, 5, 17), 2}},
                 {{1, SkipReason::header}}},
        ReadCase{
            "ABonusIsNoneOfTheMainNumbers",
            sixOf49Bonus,
            "1,2,3,4,5,6,7\n1,2,3,4,5,6,6\n1,2,3,4,5,6,50\n1,2,3,4,5,6\n",
            {{{1, 2, 3, 4, 5, 6}, {7}, none, 1}},
            {{2, SkipReason::repeat}, {3, SkipReason::abovePool}, {4, SkipReason::fieldCount}}},
        ReadCase{"ExtrasOfASecondPool",
                 fiveOf50TwoOf12,
                 "2024-05-17,50,7,12,19,1,12,7\n"  // a main 7 and an extra 7 are fine
                 "1,2,3,4,5,13,1\n"                // an extra above 12
                 "1,2,3,4,5,3,3\n",                // an extra twice
                 {{{1, 7, 12, 19, 50}, {7, 12}, dated(2024, 5, 17), 1}},
                 {{2, SkipReason::abovePool}, {3, SkipReason::repeat}}},
        ReadCase{"LeapDays",
                 sixOf49,
                 "29.02.2024,1,2,3,4,5,6\n29.02.2023,1,2,3,4,5,6\n2000-02-29,1,2,3,4,5,6\n"
                 "1900-02-29,1,2,3,4,5,6\n",
                 {{{1, 2, 3, 4, 5, 6}, {}, dated(2024, 2, 29), 1},
                  {{1, 2, 3, 4, 5, 6}, {}, dated(2000, 2, 29), 3}},
                 {{2, SkipReason::impossibleDate}, {4, SkipReason::impossibleDate}}}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

// Twelve short lines must be at least namedSkippedLines, or the last check fails. The good line
// after them shows that reading goes on once the list of names is full.
TEST(DrawReaderTest, CountsEverySkippedLineBeyondTheNamedOnes) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "1,2,3\n";
    }
    text += "1,2,3,4,5,6\n";
    const Read read = readDraws(text, sixOf49);
    EXPECT_EQ(read.draws.size(), 1u);
    EXPECT_EQ(read.skippedCount, 12);
    EXPECT_EQ(read.skipped.size(), static_cast<std::size_t>(namedSkippedLines));
}

TEST(DrawReaderTest, ACtrlZEndsTheData) {
    const Read read = readDraws(
        "1,2,3,4,5,6\n\x1A"
        "7,8,9,10,11,12\n",
        sixOf49);
    EXPECT_EQ(read.draws.size(), 1u);
    EXPECT_TRUE(read.skipped.empty());
}

// No bytes at all also means no skipped line: the end of the data is not taken for a line with too
// few fields.
TEST(DrawReaderTest, AnEmptyFileHoldsNoDraw) {
    const Read read = readDraws("", sixOf49);
    EXPECT_TRUE(read.draws.empty());
    EXPECT_EQ(read.skippedCount, 0);
}

}  // namespace
}  // namespace sysproof
