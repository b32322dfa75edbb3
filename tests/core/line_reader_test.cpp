// Files as players write them, read by lines: each gives the lines the player wrote, in
// order and ascending, and names the lines it skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/growing_system_store.h"
#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "tests/support/recording_window.h"

namespace sysproof {
namespace {

using Line = std::vector<std::int32_t>;

struct Skipped {
    std::int64_t line;
    SkipReason reason;
    bool operator==(const Skipped&) const = default;
};

void PrintTo(const Skipped& s, std::ostream* out) {
    *out << "{line " << s.line << ", reason " << static_cast<int>(s.reason) << "}";
}

struct Read {
    std::vector<Line> lines;
    std::int32_t highest = 0;
    std::int64_t skippedCount = 0;
    std::vector<Skipped> skipped;
};

std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads text into a run-time game's store through a buffer of bufferSize bytes, so that a
// byte-order mark, a CR LF or a UTF-16 unit may fall across two refills.
Read readLines(const std::string& text, int pick, int pool, std::size_t bufferSize = 4096,
               ReadMode mode = ReadMode::byLines) {
    GrowingSystemStore store(pick, pool);
    SilentReadListener listener;
    MemorySource source(asBytes(text));
    std::vector<std::uint8_t> buffer(bufferSize);
    BufferedBytes<MemorySource> bytes(source, buffer);
    const ReadStats stats = readSystemRecords(bytes, store, listener, mode);
    Read read;
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        read.lines.emplace_back(store.line(r), store.line(r) + pick);
    }
    read.highest = store.highestNumber();
    read.skippedCount = stats.skipped.count;
    for (const SkippedLine& line : stats.skipped.namedLines()) {
        read.skipped.push_back({line.line, line.reason});
    }
    EXPECT_EQ(stats.skippedRecords(), stats.skipped.count) << "every skipped line is counted";
    EXPECT_EQ(stats.alignment.misalignedRecords, 0) << "records always fall on their lines";
    return read;
}

std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        if (bigEndian) {
            out.push_back('\0');
            out.push_back(c);
        } else {
            out.push_back(c);
            out.push_back('\0');
        }
    }
    return out;
}

const std::string tickets649 = "3,7,12,19,25,33\r\n1,2,5,8,13,21\r\n4,6,9,12,18,25\r\n";
const std::vector<Line> tickets649Lines = {
    {3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}, {4, 6, 9, 12, 18, 25}};

struct PlayerFile {
    const char* name;
    int pick;
    int pool;
    std::string text;
    std::vector<Line> lines;
    std::int32_t highest;
    std::vector<Skipped> skipped;
};

TEST(ReadingByLines, PlayerFilesGiveTheLinesThePlayerWrote) {
    const std::vector<Line> wheel739 = {
        {3, 6, 7, 9, 16, 27, 34}, {4, 8, 11, 17, 19, 23, 38}, {5, 6, 16, 19, 22, 29, 30}};
    // "3,€,12,19,25,33,7": the euro sign's unit (AC 20) holds no comma or digit byte
    // that could be taken for one.
    std::string euroSign = utf16("3,@,12,19,25,33,7\r\n", false);
    euroSign[2 + 2 * 2] = '\xAC';
    euroSign[2 + 2 * 2 + 1] = '\x20';
    const std::vector<PlayerFile> files = {
        {"tickets, CR LF", 6, 49, tickets649, tickets649Lines, 33, {}},
        {"tickets, LF",
         6,
         49,
         "3,7,12,19,25,33\n1,2,5,8,13,21\n4,6,9,12,18,25\n",
         tickets649Lines,
         33,
         {}},
        {"tickets, CR alone and no last line end",
         6,
         49,
         "3,7,12,19,25,33\r1,2,5,8,13,21\r4,6,9,12,18,25",
         tickets649Lines,
         33,
         {}},
        {"a blank line in a numbered wheel",
         7,
         39,
         "1,3,6,7,9,16,27,34\r\n\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30\r\n",
         wheel739,
         38,
         {}},
        {"two blank lines at the end", 6, 49, tickets649 + "\r\n\r\n", tickets649Lines, 33, {}},
        {"blanks only on a line",
         6,
         49,
         "3,7,12,19,25,33\r\n \t \r\n1,2,5,8,13,21\r\n",
         {{3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}},
         33,
         {}},
        {"tabs, as a spreadsheet writes them",
         6,
         49,
         "3\t7\t12\t19\t25\t33\r\n1\t2\t5\t8\t13\t21\r\n",
         {{3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}},
         33,
         {}},
        {"semicolons, as a European spreadsheet writes CSV",
         6,
         49,
         "3;7;12;19;25;33\r\n1;2;5;8;13;21\r\n",
         {{3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}},
         33,
         {}},
        {"trailing separators and blanks around them",
         6,
         49,
         "3, 7 ,12 , 19,25,33,\r\n1;2;5;8;13;21;;;\r\n 4 6 9 12 18 25 \t\r\n",
         tickets649Lines,
         33,
         {}},
        {"unsorted tickets are sets",
         6,
         49,
         "12,3,25,7,19,33\r\n21,13,8,5,2,1\r\n",
         {{3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}},
         33,
         {}},
        {"a repeat",
         6,
         49,
         std::string("3,7,12,12,25,33\r\n").append(tickets649),
         tickets649Lines,
         33,
         {{1, SkipReason::repeat}}},
        {"a number above N",
         6,
         49,
         tickets649 + "3,7,12,19,25,52\r\n",
         tickets649Lines,
         33,
         {{4, SkipReason::abovePool}}},
        {"0 and negatives are below 1",
         6,
         49,
         "0,7,12,19,25,33\r\n-3,7,12,19,25,33\r\n",
         {},
         0,
         {{1, SkipReason::belowOne}, {2, SkipReason::belowOne}}},
        {"a header line",
         6,
         49,
         "Nr,A,B,C,D,E,F\r\n1,3,7,12,19,25,33\r\n2,1,2,5,8,13,21\r\n",
         {{3, 7, 12, 19, 25, 33}, {1, 2, 5, 8, 13, 21}},
         33,
         {{1, SkipReason::notNumber}}},
        {"a title of other length, and an empty field",
         6,
         49,
         std::string("My wheel\r\n3,7,,12,19,25,33\r\n").append(tickets649),
         tickets649Lines,
         33,
         {{1, SkipReason::fieldCount}, {2, SkipReason::emptyField}}},
        {"UTF-16 LE, as Notepad saves \"Unicode\"",
         6,
         49,
         utf16(tickets649, false),
         tickets649Lines,
         33,
         {}},
        {"UTF-16 BE", 6, 49, utf16(tickets649, true), tickets649Lines, 33, {}},
        {"UTF-16 beyond ASCII is no number", 6, 49, euroSign, {}, 0, {{1, SkipReason::notNumber}}},
        {"a UTF-8 byte-order mark",
         6,
         49,
         std::string("\xEF\xBB\xBF").append(tickets649),
         tickets649Lines,
         33,
         {}},
        {"records and tickets mixed",
         7,
         39,
         "1,3,6,7,9,16,27,34\r\n4,8,11,17,19,23,38\r\n",
         {{3, 6, 7, 9, 16, 27, 34}, {4, 8, 11, 17, 19, 23, 38}},
         38,
         {}},
        {"Ctrl-Z ends the data",
         6,
         49,
         tickets649 + "\x1A" + "5,6,7,8,9,10\r\n",
         tickets649Lines,
         33,
         {}},
        {"Ctrl-Z in a line ends it there",
         6,
         49,
         "3,7,12,19,25,33\r\n1,2,5\x1A,8,13,21\r\n",
         {{3, 7, 12, 19, 25, 33}},
         33,
         {{2, SkipReason::fieldCount}}},
        {"values by the number grammar",
         6,
         49,
         "2.5,3.5,&H1F,1E1,+5,12abc\r\n",
         {{2, 4, 5, 10, 12, 31}},
         31,
         {}},
    };
    for (const PlayerFile& f : files) {
        SCOPED_TRACE(f.name);
        for (const std::size_t bufferSize : {std::size_t{4096}, std::size_t{3}, std::size_t{5}}) {
            SCOPED_TRACE("buffer " + std::to_string(bufferSize));
            const Read read = readLines(f.text, f.pick, f.pool, bufferSize);
            EXPECT_EQ(read.lines, f.lines);
            EXPECT_EQ(read.highest, f.highest);
            EXPECT_EQ(read.skipped, f.skipped);
            EXPECT_EQ(read.skippedCount, static_cast<std::int64_t>(f.skipped.size()));
        }
    }
}

// A wheel of a game of one number fewer has lines of pickSize fields, numbered as
// combination numbers run: not tickets of this game, but records of that one.
TEST(ReadingByLines, NumberedLinesOfOneNumberFewerAreAnotherGamesRecords) {
    // A 6/60 wheel given to the 7/39 program: nothing is kept, every line is named.
    const Read other = readLines(
        "1,3,6,7,9,16,27\r\n2,4,8,11,17,19,23\r\n3,5,6,16,19,22,29\r\n4,1,1,2,3,4,5\r\n", 7, 39);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_EQ(other.highest, 0);
    EXPECT_EQ(other.skipped, (std::vector<Skipped>{{1, SkipReason::otherGameLine},
                                                   {2, SkipReason::otherGameLine},
                                                   {3, SkipReason::otherGameLine},
                                                   {4, SkipReason::otherGameLine}}));

    // One line of a 7/39 wheel lost a number: it is taken back, the records around it stay
    // in order, and the highest number is that of the records alone.
    const Read mended = readLines(
        "1,3,6,7,9,16,27,34\r\n2,4,8,11,17,19,23,33\r\n3,5,6,16,19,22,39\r\n"
        "4,1,2,3,4,5,6,7\r\n",
        7, 39);
    EXPECT_EQ(mended.lines,
              (std::vector<Line>{
                  {3, 6, 7, 9, 16, 27, 34}, {4, 8, 11, 17, 19, 23, 33}, {1, 2, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(mended.highest, 34);
    EXPECT_EQ(mended.skipped, (std::vector<Skipped>{{3, SkipReason::otherGameLine}}));

    // Tickets whose first numbers do not run 1, 2, 3 stay tickets.
    const Read tickets =
        readLines("1,3,6,7,9,16,27\r\n1,4,8,11,17,19,23\r\n2,5,6,16,19,22,29\r\n", 7, 39);
    EXPECT_EQ(tickets.lines.size(), 3u);
    EXPECT_TRUE(tickets.skipped.empty());
}

// Only the first few skipped lines are named; all are counted.
TEST(ReadingByLines, NamesTheFirstSkippedLinesAndCountsThemAll) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "1,2,3\r\n";
    }
    const Read read = readLines(text, 6, 49);
    EXPECT_EQ(read.skippedCount, 12);
    ASSERT_EQ(read.skipped.size(), static_cast<std::size_t>(namedSkippedLines));
    EXPECT_EQ(read.skipped.back().line, namedSkippedLines);
}

// A file whose every line holds one valid record reads as it always has: the same lines,
// in the same order, the same highest number, whatever its line ends and blanks.
TEST(ReadingByLines, EveryFileOfValidRecordsReadsAsTheStreamOfFieldsReadsIt) {
    std::mt19937 random(27);
    const char* const lineEnds[] = {"\r\n", "\r"};
    const char* const separators[] = {",", ", ", " , ", " "};
    for (int file = 0; file < 200; ++file) {
        const int pick = 3 + static_cast<int>(random() % 5);
        const int pool = pick + 2 + static_cast<int>(random() % 40);
        const char* end = lineEnds[random() % 2];
        const char* separator = separators[random() % 4];
        std::string text;
        const int lines = 1 + static_cast<int>(random() % 30);
        for (int r = 1; r <= lines; ++r) {
            std::vector<int> numbers;
            for (int n = 1; n <= pool; ++n) {
                if (static_cast<int>(random() % static_cast<unsigned>(pool - n + 1)) <
                    pick - static_cast<int>(numbers.size())) {
                    numbers.push_back(n);
                }
            }
            text.append(random() % 4 == 0 ? " " : "").append(std::to_string(r));
            for (const int n : numbers) {
                text.append(separator).append(std::to_string(n));
            }
            text.append(random() % 4 == 0 ? " " : "").append(end);
        }
        if (random() % 2 == 0) {
            text.resize(text.size() - std::string(end).size());
        }
        SCOPED_TRACE(text);
        const Read byLines = readLines(text, pick, pool);
        const Read stream = readLines(text, pick, pool, 4096, ReadMode::fieldStream);
        ASSERT_EQ(byLines.lines, stream.lines);
        ASSERT_EQ(byLines.highest, stream.highest);
        ASSERT_EQ(static_cast<int>(byLines.lines.size()), lines);
    }
}

// The built-in store reads by lines as the run-time one does, and the window hears of
// every line it keeps and of the count and highest number it ends with.
TEST(ReadingByLines, ListenerFollowsTheLinesKeptAndTakenBack) {
    std::vector<std::int32_t> block(8 * Lotto7of39::pickSize);
    SystemStore<Lotto7of39> store(block.data(), 8);
    testing_support::RecordingListener listener;
    const std::string text = "1,3,6,7,9,16,27,34\r\n2,4,8,11,17,19,23\r\n";
    readSystemBytes(asBytes(text), store, listener);
    // The second line is the only one of 7 fields and it is numbered: taken back.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"started", "highest 34", "stored 1",
                                                         "stored 2", "stored 1", "ended"}));
    EXPECT_EQ(store.lineCount(), 1);
    EXPECT_EQ(store.highestNumber(), 34);
}

}  // namespace
}  // namespace sysproof
