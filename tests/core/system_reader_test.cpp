/*
 * Feeds short lottery texts to the system reader in field-stream mode and checks the stored lines,
 * the highest number, the read statistics and the order of the listener's events. All tests but
 * the hand-worked one run once for each game in Games, on the profile's example lines or on
 * numbers built from pickSize and poolSize. The rule behind most expected values is that a record
 * is counted in fields, not in text lines: one combination number, then pickSize numbers, so a
 * stray or lost field moves the start of what follows. The usual path is the fixture's read(),
 * which empties the store and the event list, and then expectStored(). Tests that call the reader
 * directly, to choose the store or the buffer size, have to see to a clean store themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/lottery_profile.h"
#include "core/read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "tests/support/games.h"
#include "tests/support/recording_window.h"

namespace sysproof {
namespace {

using Line = std::vector<std::int32_t>;

// The span owns nothing: the string has to outlive every use of it, including a MemorySource built
// on it.
std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using testing_support::RecordingListener;

// The separator goes before each number but the first, so an empty list gives an empty text and no
// separator is left at the end, where it would count as one more field.
std::string joinNumbers(const Line& numbers, std::string_view separator = ",") {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(numbers[i]);
    }
    return text;
}

// Line i of the profile's example lines as numbers, combination number first.
template <class P>
Line exampleFields(std::size_t i) {
    // Handles only digits and commas, with no blanks, signs or line ends, which keeps it
    // independent of the reader under test. "3,16" gives 3 at the comma, then 1 and 1 * 10 + 6 =
    // 16.
    Line fields;
    std::int32_t value = 0;
    for (char c : P::exampleLines[i]) {
        if (c == ',') {
            fields.push_back(value);
            value = 0;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    // No comma follows the last field, so the loop leaves it pending in value.
    fields.push_back(value);
    return fields;
}

// Drops the combination number, which the store does not keep, and leaves the pickSize numbers in
// the form expectStored() compares.
template <class P>
Line exampleNumbers(std::size_t i) {
    Line fields = exampleFields<P>(i);
    fields.erase(fields.begin());
    return fields;
}

// The first pickSize fields of example line i: what a record holds when the records
// have shifted by one field.
template <class P>
Line exampleFieldsShifted(std::size_t i) {
    // From 2,4,8,11,17,19,23,38 this gives 2,4,8,11,17,19,23: the combination number has become
    // the first number and 38 is left for the next record. Such a line is still valid only while
    // the combination number is at least 1 and below the first number, and the shift cases rely on
    // the example lines for that.
    Line fields = exampleFields<P>(i);
    fields.pop_back();
    return fields;
}

// The lines come without line ends, so that each test can choose its own through joinLines().
template <class P>
std::vector<std::string> exampleTexts() {
    return {std::string(P::exampleLines[0]), std::string(P::exampleLines[1]),
            std::string(P::exampleLines[2])};
}

// With endAfterLast false the line end stands between lines only, which gives a file whose last
// line is not closed.
std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd,
                      bool endAfterLast = true) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || endAfterLast) {
            text += lineEnd;
        }
    }
    return text;
}

// The search goes on behind each match in the source text, never in the result, so a replacement
// may contain the text it replaces, as when "," becomes " \t , ". An empty from would match at the
// same place for ever, so it must not be passed.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, start)) {
        result.append(text.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// 1, 2, ..., pickSize: the smallest valid line.
template <class P>
Line firstNumbers() {
    Line numbers;
    for (int i = 1; i <= P::pickSize; ++i) {
        numbers.push_back(i);
    }
    return numbers;
}

// GoogleTest builds a new fixture object for each test, so every test starts with a zeroed block.
// Within one test the block keeps its contents from one read() to the next; only the store's state
// and the events are reset.
template <class P>
class SystemReaderTest : public ::testing::Test {
  protected:
    // Enough for the fixed texts read through the fixture, the longest of which has ten lines. The
    // random texts may hold more valid lines than this.
    static constexpr std::int32_t capacity = 16;

    // Both resets are needed because many tests read several texts in a row: without them, lines,
    // the highest number or events of the previous text would be mixed into the next comparison.
    ReadStats read(const std::string& text) {
        store.reset();
        listener.events.clear();
        return readSystemBytes(asBytes(text), store, listener, ReadMode::fieldStream);
    }

    // The store counts its lines from 1, and line(r) points at pickSize numbers in a row.
    std::vector<Line> storedLines() const {
        std::vector<Line> lines;
        for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
            lines.emplace_back(store.line(r), store.line(r) + P::pickSize);
        }
        return lines;
    }

    // Looks only at the last number of each line, which is the largest because valid lines ascend.
    // No lines give 0, the value the store must report when nothing valid was read.
    static std::int32_t highestOf(const std::vector<Line>& lines) {
        std::int32_t highest = 0;
        for (const Line& line : lines) {
            highest = std::max(highest, line.back());
        }
        return highest;
    }

    // Derives the highest number from the expected lines, so it fits only reads in which every
    // valid line found room. Once the store is full, a line that is not stored can still raise the
    // highest number.
    void expectStored(const std::vector<Line>& expected) {
        EXPECT_EQ(storedLines(), expected);
        EXPECT_EQ(store.lineCount(), static_cast<std::int32_t>(expected.size()));
        EXPECT_EQ(store.highestNumber(), highestOf(expected));
    }

    // Must stay declared before store: members are built in the order of declaration, and the
    // store is given a pointer into this block and writes its lines there.
    std::vector<std::int32_t> block = std::vector<std::int32_t>(capacity * P::pickSize, 0);
    SystemStore<P> store{block.data(), capacity};
    RecordingListener listener;
};

using ::sysproof::testing::Games;
// The fixture is a dependent base class in these tests, so its members have to be reached through
// this->.
TYPED_TEST_SUITE(SystemReaderTest, Games);

// Written out as numbers and not worked out from the example lines, so it can catch a mistake that
// the expected lines and the stored lines share. Any game other than Lotto7of39 gets 29, so a game
// added with another highest number needs its own branch.
template <class P>
constexpr std::int32_t exampleHighest() {
    return std::is_same_v<P, Lotto7of39> ? 38 : 29;
}

TYPED_TEST(SystemReaderTest, WellFormedVariantsReadLikeTheExampleLines) {
    using P = TypeParam;
    const std::vector<std::string> lines = exampleTexts<P>();
    const std::string ctrlZ(1, '\x1a');
    // One word more than pickSize fills exactly one record. It is invalid because its words are no
    // numbers, and the first real line then starts a record of its own.
    std::string header = "Nr";
    for (int i = 1; i <= P::pickSize; ++i) {
        header += ",N" + std::to_string(i);
    }
    std::vector<std::string> spacedLines;
    std::vector<std::string> blankSeparated;
    std::vector<std::string> otherCombinationNumbers;
    // The combination number is not checked, so an empty text or one beyond 32 bits must leave the
    // line valid. The substr below starts at the first comma and keeps it: "1,3,6" with "abc"
    // becomes "abc,3,6".
    const std::vector<std::string> combinationTexts = {"", "abc", "4294967297", "\"x\"&H1F%"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        spacedLines.push_back("   " + lines[i] + "  ");
        // Blanks on both sides of a comma must not add a field; one extra field would shift the
        // later records.
        blankSeparated.push_back(replaceAll(lines[i], ",", " \t , "));
        otherCombinationNumbers.push_back(combinationTexts[i] +
                                          lines[i].substr(lines[i].find(',')));
    }
    struct Variant {
        const char* name;
        std::string text;
    };
    const std::vector<Variant> variants = {
        {"cr lf after every line", joinLines(lines, "\r\n")},
        {"no line end after the last line", joinLines(lines, "\r\n", false)},
        {"cr alone", joinLines(lines, "\r")},
        {"lf alone", joinLines(lines, "\n")},
        {"lf alone, none after the last line", joinLines(lines, "\n", false)},
        {"lf cr", joinLines(lines, "\n\r")},
        {"lf alone with spaces around each line", joinLines(spacedLines, "\n")},
        {"a space after every comma", replaceAll(joinLines(lines, "\r\n"), ",", ", ")},
        {"single spaces for commas", replaceAll(joinLines(lines, "\r\n"), ",", " ")},
        {"blanks around the commas", joinLines(blankSeparated, "\r\n")},
        {"spaces before and after each line", joinLines(spacedLines, "\r\n")},
        {"ctrl-z after the last line", joinLines(lines, "\r\n") + ctrlZ},
        {"nothing after a ctrl-z is read",
         joinLines(lines, "\r\n") + ctrlZ + joinLines(lines, "\r\n")},
        {"utf-8 byte-order mark", "\xef\xbb\xbf" + joinLines(lines, "\r\n")},
        {"empty line at the very end", joinLines(lines, "\r\n") + "\r\n"},
        {"spaces after the last line", joinLines(lines, "\r\n") + "    "},
        {"header line of pickSize + 1 words", header + "\r\n" + joinLines(lines, "\r\n")},
        {"any text as combination number", joinLines(otherCombinationNumbers, "\r\n")},
    };
    const std::vector<Line> expected = {exampleNumbers<P>(0), exampleNumbers<P>(1),
                                        exampleNumbers<P>(2)};
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        this->read(v.text);
        this->expectStored(expected);
        EXPECT_EQ(this->store.highestNumber(), exampleHighest<P>());
    }
}

TYPED_TEST(SystemReaderTest, ExampleFileCountsAndNotificationOrder) {
    using P = TypeParam;
    const ReadStats stats = this->read(joinLines(exampleTexts<P>(), "\r\n"));
    EXPECT_TRUE(stats.opened);
    EXPECT_EQ(stats.records, 3);
    EXPECT_EQ(stats.validRecords, 3);
    EXPECT_EQ(stats.carriageReturns, 3);
    EXPECT_EQ(stats.lineFeeds, 3);
    EXPECT_FALSE(stats.lineFeedOnly());

    std::vector<std::string> expected = {"started"};
    // The highest number is announced only when a line's last number exceeds all before it, and
    // then ahead of that line's own "stored" event.
    std::int32_t highest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t last = exampleNumbers<P>(i).back();
        if (last > highest) {
            highest = last;
            expected.push_back("highest " + std::to_string(highest));
        }
        expected.push_back("stored " + std::to_string(i + 1));
    }
    expected.push_back("ended");
    EXPECT_EQ(this->listener.events, expected);
}

TYPED_TEST(SystemReaderTest, ExtraOrMissingFieldsShiftLaterRecordsAndAreFound) {
    using P = TypeParam;
    const std::vector<std::string> lines = exampleTexts<P>();
    std::string header = "Comb nr";
    for (int i = 1; i <= P::pickSize; ++i) {
        header += ",N" + std::to_string(i);
    }
    const std::vector<Line> shiftedByOne = {exampleNumbers<P>(0), exampleFieldsShifted<P>(1),
                                            exampleFieldsShifted<P>(2)};
    // Without its last field the first record takes the next line's combination number as its last
    // number. For 1,3,6,7,9,16,27 followed by a line that starts with 2, the numbers end 16,27,2
    // and no longer ascend. The second record fails in the same way and the third stays
    // incomplete, so nothing is stored.
    const std::string firstShort = lines[0].substr(0, lines[0].rfind(','));
    using Cause = MisalignmentCause;
    struct Shift {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Line> expected;
        std::int64_t records;
        RecordAlignment alignment;
    };
    const std::vector<Shift> shifts = {
        {"empty line after the first",
         {lines[0], "", lines[1], lines[2]},
         shiftedByOne,
         4,
         {2, 3, Cause::emptyLine, 2}},
        {"empty line before the first",
         {"", lines[0], lines[1], lines[2]},
         {exampleFieldsShifted<P>(0), exampleFieldsShifted<P>(1), exampleFieldsShifted<P>(2)},
         4,
         {3, 2, Cause::emptyLine, 1}},
        {"trailing comma on the first line",
         {lines[0] + ",", lines[1], lines[2]},
         shiftedByOne,
         4,
         {3, 1, Cause::fieldTooMany, 1}},
        {"one field too many on the first line",
         {lines[0] + ",99", lines[1], lines[2]},
         shiftedByOne,
         4,
         {3, 1, Cause::fieldTooMany, 1}},
        {"header with a space inside a word",
         {header, lines[0], lines[1], lines[2]},
         {exampleFieldsShifted<P>(0), exampleFieldsShifted<P>(1), exampleFieldsShifted<P>(2)},
         5,
         {4, 1, Cause::fieldTooMany, 1}},
        {"one field too few on the first line",
         {firstShort, lines[1], lines[2]},
         {},
         3,
         {2, 2, Cause::fieldTooFew, 1}},
        {"trailing comma on the last line",
         {lines[0], lines[1], lines[2] + ","},
         {exampleNumbers<P>(0), exampleNumbers<P>(1), exampleNumbers<P>(2)},
         4,
         {1, 3, Cause::fieldTooMany, 3}},
        {"no shift: empty lines at the end",
         {lines[0], lines[1], lines[2], "", ""},
         {exampleNumbers<P>(0), exampleNumbers<P>(1), exampleNumbers<P>(2)},
         4,
         {}},
    };
    // A file with LF line ends shifts and is found exactly as one with CR LF.
    for (const char* lineEnd : {"\r\n", "\n", "\r", "\n\r"}) {
        for (const Shift& s : shifts) {
            // A one-character line end has its closing nul at index 1, so lineEnd[1] can be read
            // for all four and is zero exactly for "\n" and "\r".
            SCOPED_TRACE(std::string(s.name) + ", line end " +
                         (lineEnd[0] == '\n' ? (lineEnd[1] ? "lf cr" : "lf")
                                             : (lineEnd[1] ? "cr lf" : "cr")));
            const ReadStats stats = this->read(joinLines(s.lines, lineEnd));
            this->expectStored(s.expected);
            EXPECT_EQ(stats.records, s.records);
            EXPECT_EQ(stats.alignment.misalignedRecords, s.alignment.misalignedRecords);
            EXPECT_EQ(stats.alignment.firstLine, s.alignment.firstLine);
            EXPECT_EQ(stats.alignment.cause, s.alignment.cause);
            EXPECT_EQ(stats.alignment.causeLine, s.alignment.causeLine);
        }
    }
}

// Hand-worked reads of literal 7/39 texts: what the listener hears, in order, and what
// the store holds after it.
TEST(SystemReaderHandWorked, SevenOfThirtyNineTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> events;
        std::vector<Line> stored;
        std::int32_t highest;
    };
    // In the first text the lines end in 34, 38 and 30, so only the first two raise the highest
    // number. In the second text 38 is read as the third record's combination number, so the
    // highest number stays at 34, and the left-over 30 starts a record that never fills up and
    // causes no event.
    const Case cases[] = {
        {"three lines raise twice",
         "1,3,6,7,9,16,27,34\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30\r\n",
         {"started", "highest 34", "stored 1", "highest 38", "stored 2", "stored 3", "ended"},
         {{3, 6, 7, 9, 16, 27, 34}, {4, 8, 11, 17, 19, 23, 38}, {5, 6, 16, 19, 22, 29, 30}},
         38},
        // The empty line is the second record's combination number: every later record
        // is read one field early, and the last one is left incomplete.
        {"an empty line shifts the later records",
         "1,3,6,7,9,16,27,34\r\n\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30\r\n",
         {"started", "highest 34", "stored 1", "stored 2", "stored 3", "ended"},
         {{3, 6, 7, 9, 16, 27, 34}, {2, 4, 8, 11, 17, 19, 23}, {3, 5, 6, 16, 19, 22, 29}},
         34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain TEST has no fixture, so each case gets a block and a store of its own. The block
        // comes first because it has to outlive the store that points into it.
        std::vector<std::int32_t> block(8 * Lotto7of39::pickSize);
        SystemStore<Lotto7of39> store(block.data(), 8);
        RecordingListener listener;
        readSystemBytes(asBytes(c.text), store, listener, ReadMode::fieldStream);
        EXPECT_EQ(listener.events, c.events);
        EXPECT_EQ(store.highestNumber(), c.highest);
        std::vector<Line> stored;
        for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
            stored.emplace_back(store.line(r), store.line(r) + Lotto7of39::pickSize);
        }
        EXPECT_EQ(stored, c.stored);
    }
}

TYPED_TEST(SystemReaderTest, FirstLineEndDecidesWhetherABareLineFeedEndsAField) {
    using P = TypeParam;
    ReadStats stats = this->read(joinLines(exampleTexts<P>(), "\n"));
    this->expectStored({exampleNumbers<P>(0), exampleNumbers<P>(1), exampleNumbers<P>(2)});
    EXPECT_TRUE(stats.lineFeedOnly());
    EXPECT_EQ(stats.lineFeeds, 3);
    EXPECT_EQ(stats.alignment.misalignedRecords, 0);

    // Once the first line end is a CR, a later bare LF is skipped as ever: "1" LF "2"
    // reads as 12. An editor shows "2,3" on a line of its own, so the record that
    // begins at "3" begins inside line 3; the cause is the bare LF that ends line 2,
    // not a field missing from it.
    Line joined = firstNumbers<P>();
    // 12 has two digits to put on either side of the line feed, and it is still above the number
    // before it, so the joined line is valid.
    joined.back() = 12;
    Line head = joined;
    head.pop_back();
    const std::string crFirst = "0," + joinNumbers(firstNumbers<P>()) + "\r\n";
    stats = this->read(crFirst + "0," + joinNumbers(head) + ",1\n2\r\n");
    this->expectStored({firstNumbers<P>(), joined});
    EXPECT_EQ(stats.alignment.misalignedRecords, 0);
    // Record 2 is complete at "1" LF "2", read as 12. The next record begins at "3" and takes the
    // combination number 0 and the numbers of the last line except its final one, so it contains a
    // 0 and is invalid. The final number begins one more record, which makes two misaligned ones.
    stats = this->read(crFirst + "0," + joinNumbers(head) + ",1\n2,3\r\n" + crFirst);
    EXPECT_EQ(stats.alignment.misalignedRecords, 2);
    EXPECT_EQ(stats.alignment.firstLine, 3);
    EXPECT_EQ(stats.alignment.cause, MisalignmentCause::bareLineFeed);
    EXPECT_EQ(stats.alignment.causeLine, 2);
}

TYPED_TEST(SystemReaderTest, TabsAndSemicolonsSeparateNothing) {
    using P = TypeParam;
    Line joined = firstNumbers<P>();
    // The tab inside the last field is passed over, so "1", tab, "6" must read as 16. If a tab
    // separated fields, the record would end in 1 and be refused.
    joined.back() = 16;
    Line head = joined;
    head.pop_back();
    this->read("0," + joinNumbers(head) + ",1\t6\r\n");
    this->expectStored({joined});

    // Semicolons do not separate: each line is one field, the three make one record.
    const ReadStats stats = this->read(replaceAll(joinLines(exampleTexts<P>(), "\r\n"), ",", ";"));
    // The three texts are three fields, fewer than pickSize + 1, so the only record is never
    // filled.
    this->expectStored({});
    EXPECT_EQ(stats.records, 1);
}

TYPED_TEST(SystemReaderTest, ValidityOfTheNumbers) {
    using P = TypeParam;
    const Line ascending = firstNumbers<P>();
    Line descending(ascending.rbegin(), ascending.rend());
    Line repeat = ascending;
    repeat[1] = repeat[0];
    Line repeatAtEnd = ascending;
    repeatAtEnd.back() = repeatAtEnd[P::pickSize - 2];
    // In an ascending line only the first number can fall below 1 without another doing so before
    // it, and only the last can be the first to pass poolSize. The range cases therefore change
    // just the two ends.
    Line startsAtZero = ascending;
    startsAtZero[0] = 0;
    Line negative = ascending;
    negative[0] = -1;
    Line endsAtPool = ascending;
    endsAtPool.back() = P::poolSize;
    Line beyondPool = ascending;
    beyondPool.back() = P::poolSize + 1;
    Line topOfPool;
    // Starts at poolSize - pickSize + 1 to get exactly pickSize numbers: for 7 of 39 that is 33 to
    // 39.
    for (int n = P::poolSize - P::pickSize + 1; n <= P::poolSize; ++n) {
        topOfPool.push_back(n);
    }
    struct Validity {
        const char* name;
        Line numbers;
        bool valid;
    };
    const std::vector<Validity> cases = {
        {"ascending", ascending, true},
        {"descending", descending, false},
        {"a repeat at the start", repeat, false},
        {"a repeat at the end", repeatAtEnd, false},
        {"starts at 0", startsAtZero, false},
        {"starts below 0", negative, false},
        {"ends at poolSize", endsAtPool, true},
        {"ends above poolSize", beyondPool, false},
        {"the top numbers of the pool", topOfPool, true},
    };
    for (const Validity& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadStats stats = this->read("1," + joinNumbers(c.numbers) + "\r\n");
        this->expectStored(c.valid ? std::vector<Line>{c.numbers} : std::vector<Line>{});
        EXPECT_EQ(stats.validRecords, c.valid ? 1 : 0);
        EXPECT_EQ(stats.records, 1);
    }
}

TYPED_TEST(SystemReaderTest, NumberOutside32BitsInAnyPositionIsInvalid) {
    using P = TypeParam;
    // Every other position i holds i + 1. At position 0 a wrapped value would be the very 1 that
    // belongs there, so the line would pass as valid unless the reader notices the overflow.
    for (int position = 0; position < P::pickSize; ++position) {
        SCOPED_TRACE("position " + std::to_string(position));
        std::string text = "1";
        for (int i = 0; i < P::pickSize; ++i) {
            // 4294967297 is 1 more than 2^32: wrapped it would read as a valid 1.
            text += ',';
            text += i == position ? std::string("4294967297") : std::to_string(i + 1);
        }
        this->read(text + "\r\n");
        this->expectStored({});
    }
}

TYPED_TEST(SystemReaderTest, NumbersAreReadAsRoundedValues) {
    using P = TypeParam;
    // The text under test stands first; the others are the top of the pool, above it.
    Line rest;
    // Starts at + 2, one later than the full top line, which leaves room for the number under test
    // in front. For 7 of 39 that is 34 to 39, above the largest case, 31.
    for (int n = P::poolSize - P::pickSize + 2; n <= P::poolSize; ++n) {
        rest.push_back(n);
    }
    struct Rounded {
        std::string text;
        std::int32_t first;  // 0: the record is invalid
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0, which is outside
    // the pool. &H and &O mark hexadecimal and octal, so &H1F is 16 + 15 = 31 and &O17 is 8 + 7 =
    // 15. Text after a number is dropped: "12abc" is 12, and "1.5.6" is 1.5, rounded to 2. A
    // quoted number counts as 0.
    const std::vector<Rounded> cases = {
        {"2.5", 2},   {"3.5", 4},   {"0.5", 0},    {"1E1", 10},  {"+5", 5},
        {"&H1F", 31}, {"\"7\"", 0}, {"12abc", 12}, {"1.5.6", 2}, {"&O17", 15},
    };
    for (const Rounded& c : cases) {
        SCOPED_TRACE("text " + c.text);
        this->read("1," + c.text + "," + joinNumbers(rest) + "\r\n");
        if (c.first == 0) {
            this->expectStored({});
            continue;
        }
        Line expected = rest;
        expected.insert(expected.begin(), c.first);
        this->expectStored({expected});
    }
}

TYPED_TEST(SystemReaderTest, CtrlZEndsTheData) {
    using P = TypeParam;
    const std::vector<std::string> lines = exampleTexts<P>();
    const std::string ctrlZ(1, '\x1a');
    // The search from index 2 skips the comma after a one-digit combination number, so "2,4,8,11"
    // is cut to "2,4": a record that has begun but is far from complete.
    const std::string cut = lines[1].substr(0, lines[1].find(',', 2));
    struct EndCase {
        const char* name;
        std::string text;
        std::vector<Line> expected;
        std::int64_t records;
    };
    // A record is counted as soon as part of it has been read, even if ctrl-z then cuts it off;
    // ctrl-z as the first byte therefore leaves 0. Blanks after the last number still belong to
    // that field and start no new record, so the last case counts 1.
    const std::vector<EndCase> cases = {
        {"in the middle of the second record",
         lines[0] + "\r\n" + cut + ctrlZ + lines[1].substr(cut.size()) + "\r\n" + lines[2],
         {exampleNumbers<P>(0)},
         2},
        {"in the middle of the first record", cut + ctrlZ + "," + joinLines(lines, "\r\n"), {}, 1},
        {"first byte of the file", ctrlZ + joinLines(lines, "\r\n"), {}, 0},
        {"after blanks at the end of a line",
         lines[0] + "  " + ctrlZ + "\r\n" + lines[1],
         {exampleNumbers<P>(0)},
         1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadStats stats = this->read(c.text);
        this->expectStored(c.expected);
        EXPECT_EQ(stats.records, c.records);
    }
}

TYPED_TEST(SystemReaderTest, FieldOf256BytesIsCut) {
    using P = TypeParam;
    const Line numbers = firstNumbers<P>();
    Line tail = numbers;
    tail.erase(tail.begin());
    // 255 bytes make the combination number; the 256th byte, "1", is the next field.
    this->read(std::string(maxFieldLength, 'x') + joinNumbers(numbers) + "\r\n");
    this->expectStored({numbers});
    // One byte shorter, "1" is still part of the combination number: a field missing.
    this->read(std::string(maxFieldLength - 1, 'x') + joinNumbers(numbers) + "\r\n");
    this->expectStored({});
    // A number of 260 bytes: 255 zeros (value 0), then "00001".
    this->read("1," + std::string(259, '0') + "1," + joinNumbers(tail) + "\r\n");
    // Read whole, the long field would be 1 and the line valid. Cut after 255 bytes, the first
    // number is 0 and the record is refused.
    this->expectStored({});
}

TYPED_TEST(SystemReaderTest, EmptyInput) {
    // Even without a single record the listener hears the start and the end, so a window can rely
    // on the pair.
    const ReadStats stats = this->read("");
    this->expectStored({});
    EXPECT_EQ(stats.records, 0);
    EXPECT_EQ(this->listener.events, (std::vector<std::string>{"started", "ended"}));
}

TYPED_TEST(SystemReaderTest, TrailingBlanksMakeOneMoreInvalidRecord) {
    using P = TypeParam;
    // The last line is already closed here, so whatever follows begins a fourth record that stays
    // incomplete. Blanks in front of a line end would belong to the last field instead.
    for (const char* end : {"\r\n", "   ", "\t"}) {
        const ReadStats stats = this->read(joinLines(exampleTexts<P>(), "\r\n") + end);
        EXPECT_EQ(stats.records, 4);
        EXPECT_EQ(stats.validRecords, 3);
        EXPECT_EQ(this->store.lineCount(), 3);
    }
}

TYPED_TEST(SystemReaderTest, WritesFromLineOneOverOldLinesAndKeepsRepeats) {
    using P = TypeParam;
    std::string longer;
    Line top;
    for (int n = P::poolSize - P::pickSize + 1; n <= P::poolSize; ++n) {
        top.push_back(n);
    }
    for (int r = 0; r < 10; ++r) {
        longer += std::to_string(r) + "," + joinNumbers(top) + "\r\n";
    }
    this->read(longer);
    ASSERT_EQ(this->store.lineCount(), 10);

    const Line again = exampleNumbers<P>(0);
    this->read(
        joinLines({std::string(P::exampleLines[0]), std::string(P::exampleLines[0])}, "\r\n"));
    this->expectStored({again, again});
    // The old lines 3 to 10 are still in the block, beyond lineCount.
    EXPECT_EQ(Line(this->store.line(3), this->store.line(3) + P::pickSize), top);
}

// More valid lines than the store holds: the rest is still checked, and the only line
// that holds poolSize raises highestNumber although it is not stored.
TYPED_TEST(SystemReaderTest, LinesBeyondCapacityStillRaiseHighest) {
    using P = TypeParam;
    constexpr std::int32_t smallCapacity = 3;
    std::vector<std::int32_t> smallBlock(smallCapacity * P::pickSize, 0);
    SystemStore<P> small(smallBlock.data(), smallCapacity);
    const Line low = firstNumbers<P>();
    Line high = low;
    high.back() = P::poolSize;
    std::string text;
    for (std::int32_t r = 1; r <= smallCapacity; ++r) {
        text += std::to_string(r) + "," + joinNumbers(low) + "\r\n";
    }
    text += "99," + joinNumbers(high) + "\r\n";

    const ReadStats stats =
        readSystemBytes(asBytes(text), small, this->listener, ReadMode::fieldStream);
    EXPECT_EQ(small.lineCount(), smallCapacity);
    EXPECT_EQ(small.highestNumber(), P::poolSize);
    EXPECT_EQ(stats.validRecords, smallCapacity + 1);
    // The line beyond the capacity raises the highest number but gets no "stored" event. The
    // repeated low lines raise it only once, since an equal number is no raise.
    EXPECT_EQ(this->listener.events,
              (std::vector<std::string>{"started", "highest " + std::to_string(P::pickSize),
                                        "stored 1", "stored 2", "stored 3",
                                        "highest " + std::to_string(P::poolSize), "ended"}));
    for (std::int32_t r = 1; r <= smallCapacity; ++r) {
        EXPECT_EQ(Line(small.line(r), small.line(r) + P::pickSize), low);
    }
}

// The reader must not depend on where the buffer refills: a small buffer splits every
// separator, CR LF pair and long field at each possible place.
TYPED_TEST(SystemReaderTest, SameResultForEveryBufferSize) {
    using P = TypeParam;
    const std::vector<std::string> lines = exampleTexts<P>();
    // A 300-byte field cut in two plus pickSize - 1 short ones: one invalid record.
    std::string longRecord = std::string(300, 'c');
    for (int i = 1; i < P::pickSize; ++i) {
        longRecord += ",x";
    }
    // Puts the hard places in one text: a byte-order mark, tabs and blanks around commas, a bare
    // line feed after the first CR, a field beyond the length limit, a CR alone and ctrl-z with
    // data behind it. The two example lines, the long record and the last example line make 4
    // records; "1,2" is never reached.
    const std::string text = "\xef\xbb\xbf" + lines[0] + "\r\n" +
                             replaceAll(lines[1], ",", " \t, ") + " \t\n\r\n" + longRecord +
                             "\r\n" + lines[2] + "\r" + std::string(1, '\x1a') + "1,2";
    const ReadStats whole = this->read(text);
    const std::vector<Line> expected = {exampleNumbers<P>(0), exampleNumbers<P>(1),
                                        exampleNumbers<P>(2)};
    this->expectStored(expected);
    EXPECT_EQ(whole.records, 4);
    for (std::size_t bufferSize = 1; bufferSize <= 9; ++bufferSize) {
        SCOPED_TRACE("buffer " + std::to_string(bufferSize));
        // read() is not used here, so the store has to be emptied by hand before each size. The
        // source is new each time as well, so that every pass starts at the first byte. The events
        // are left to pile up because this test does not compare them.
        this->store.reset();
        MemorySource source(asBytes(text));
        std::vector<std::uint8_t> buffer(bufferSize);
        BufferedBytes<MemorySource> bytes(source, buffer);
        const ReadStats stats =
            readSystemRecords(bytes, this->store, this->listener, ReadMode::fieldStream);
        this->expectStored(expected);
        EXPECT_EQ(stats.records, whole.records);
        EXPECT_EQ(stats.carriageReturns, whole.carriageReturns);
        EXPECT_EQ(stats.lineFeeds, whole.lineFeeds);
    }
}

TYPED_TEST(SystemReaderTest, CheckLineAndRaiseHighestRaisesOnlyForValidLines) {
    using P = TypeParam;
    SystemRecord<P> record;
    for (int i = 0; i < P::pickSize; ++i) {
        record.numbers[i] = i + 1;
    }
    this->store.reset();
    this->listener.events.clear();
    EXPECT_TRUE(checkLineAndRaiseHighest(record, this->store, this->listener));
    EXPECT_EQ(this->store.highestNumber(), P::pickSize);
    EXPECT_TRUE(
        checkLineAndRaiseHighest(record, this->store, this->listener));  // equal: no second raise
    record.inRange = false;  // a number that failed to convert, held as 0
    // Apart from the flag the line is now valid, ascending and ending at poolSize, and it would
    // raise the highest number. Only inRange can be the reason it is refused.
    record.numbers.back() = P::poolSize;
    EXPECT_FALSE(checkLineAndRaiseHighest(record, this->store, this->listener));
    EXPECT_EQ(this->store.highestNumber(), P::pickSize);
    EXPECT_EQ(this->listener.events,
              (std::vector<std::string>{"highest " + std::to_string(P::pickSize)}));
    EXPECT_EQ(this->store.lineCount(), 0);  // checking never stores
}

// Random texts made of valid lines, stray numbers, separators and odd bytes: whatever
// the buffer size, the same lines are stored, and every stored line is a valid line
// of the game.
TYPED_TEST(SystemReaderTest, RandomTextsReadAlikeInAnyBufferAndStoreOnlyValidLines) {
    using P = TypeParam;
    // The comma stands twice, so it is drawn twice as often as any other piece. A ctrl-z ends the
    // data early, and the 300 digits exceed the field length limit.
    const std::vector<std::string> pieces = {
        ",",    ",",   " ",  "\r\n", "\r", "\n", "\t", "\x1a",       "2.5",
        "&H1F", "1e1", "\"", "\xff", "-3", "39", "60", "4294967297", std::string(300, '7')};
    // The fixed seed gives the same texts on every run, so a failing round can be repeated; games
    // with different pools get different texts.
    std::mt19937 generator(P::poolSize);
    auto randomLine = [&] {
        Line numbers;
        std::int32_t next = 0;
        for (int i = 0; i < P::pickSize; ++i) {
            // A step of 1 to 5 keeps the numbers ascending without repeats. Seven of them end at
            // 35 at most, inside a pool of 39.
            next += 1 + static_cast<std::int32_t>(generator() % 5);
            numbers.push_back(next);
        }
        return std::to_string(generator() % 100) + "," + joinNumbers(numbers) + "\r\n";
    };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int tokens = static_cast<int>(generator() % 40);
        for (int t = 0; t < tokens; ++t) {
            // About one token in three is a stray piece and the others are whole lines, so texts
            // get out of step often and still hold valid lines to store.
            text += generator() % 3 == 0 ? pieces[generator() % pieces.size()] : randomLine();
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const ReadStats whole = this->read(text);
        // What a random text should give is not known beforehand, so the first read serves as the
        // reference. The checks below test it against the rules of a valid line, and the reads
        // with small buffers must then repeat it.
        const std::vector<Line> expected = this->storedLines();
        for (const Line& line : expected) {
            EXPECT_GE(line.front(), 1);
            EXPECT_LE(line.back(), P::poolSize);
            EXPECT_TRUE(std::is_sorted(line.begin(), line.end()));
            // The line is already known to be sorted, so equal numbers would stand side by side;
            // finding no such pair proves that there is no repeat.
            EXPECT_EQ(std::adjacent_find(line.begin(), line.end()), line.end());
            EXPECT_LE(line.back(), this->store.highestNumber());
        }
        // Holds in both directions: a valid line ends at 1 or more and so raises the highest
        // number from 0, and the first valid line always finds room in the empty store.
        EXPECT_EQ(this->store.highestNumber() > 0, this->store.lineCount() > 0);
        // Some texts hold more valid lines than the store: the rest is counted only.
        EXPECT_EQ(std::min<std::int64_t>(whole.validRecords, this->capacity),
                  this->store.lineCount());
        // With one byte per refill every CR LF pair is split; with three the splits fall at
        // changing places.
        for (std::size_t bufferSize : {1, 3}) {
            this->store.reset();
            MemorySource source(asBytes(text));
            std::vector<std::uint8_t> buffer(bufferSize);
            BufferedBytes<MemorySource> bytes(source, buffer);
            const ReadStats stats =
                readSystemRecords(bytes, this->store, this->listener, ReadMode::fieldStream);
            EXPECT_EQ(this->storedLines(), expected);
            EXPECT_EQ(stats.records, whole.records);
        }
    }
}

}  // namespace
}  // namespace sysproof
