// The store of a run-time game: read by the built-in games' rules, with the pick size
// and pool given when it is made, growing with the file up to its line limit.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/growing_system_store.h"
#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"

namespace sysproof {
namespace {

std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::int32_t> storedNumbers(const LinesView& lines) {
    return {lines.numbers, lines.numbers + static_cast<std::ptrdiff_t>(lines.count) * lines.stride};
}

// Files that exercise the byte rules and the reporting: the run-time store must read
// each exactly as the built-in game's store does.
const std::vector<std::string> builtInFiles = {
    "1,3,6,7,9,16,27,34\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30\r\n",
    "1,3,6,7,9,16,27,34\r\n\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30",
    "1,3,6,7,9,16,27,34\n2,4,8,11,17,19,23,38\n",
    "a,b,c,d,e,f,g,h\r\n1, 3, 6, 7, 9, 16, 27, 34,\r\n2,4,8,11,17,19,23,39\r\n",
    "1,1,2,3,4,5,6,40\r\n2,7,6,5,4,3,2,1\r\n3,&H1F,32,33,34,35,36,37\r\n4,1,2,3,4,5,6\r\n",
    "1,1,2,3,4,5,6,7\x1a,2,3,4,5,6,7,8\r\n",
};

TEST(GrowingSystemStore, ReadsEveryFileAsTheBuiltInStoreDoes) {
    for (const std::string& text : builtInFiles) {
        SCOPED_TRACE(text);
        std::vector<std::int32_t> block(16 * Lotto7of39::pickSize);
        SystemStore<Lotto7of39> builtIn(block.data(), 16);
        GrowingSystemStore growing(7, 39);
        SilentReadListener listener;
        const ReadStats expected = readSystemBytes(asBytes(text), builtIn, listener);
        const ReadStats stats = readSystemBytes(asBytes(text), growing, listener);
        EXPECT_EQ(stats.records, expected.records);
        EXPECT_EQ(stats.validRecords, expected.validRecords);
        EXPECT_EQ(stats.alignment.misalignedRecords, expected.alignment.misalignedRecords);
        EXPECT_EQ(stats.alignment.cause, expected.alignment.cause);
        EXPECT_EQ(stats.alignment.causeLine, expected.alignment.causeLine);
        EXPECT_EQ(stats.lineFeedOnly(), expected.lineFeedOnly());
        EXPECT_EQ(growing.highestNumber(), builtIn.highestNumber());
        EXPECT_EQ(storedNumbers(growing.lines()), storedNumbers(builtIn.lines()));
    }
}

struct GameCase {
    int pick;
    int pool;
    std::string text;
    std::int32_t lines;
    std::int32_t highest;
    std::int64_t skipped;
};

TEST(GrowingSystemStore, TakesRecordsOfItsPickSizeAndNumbersOfItsPool) {
    const GameCase cases[] = {
        // 5/35: records of 6 fields; 35 is the highest a line may hold.
        {5, 35, "1,1,2,3,4,35\r\n2,1,2,3,4,36\r\n3,5,6,7,8,9\r\n", 2, 35, 1},
        // 3/20: records of 4 fields; a repeat makes a line invalid.
        {3, 20, "1,1,2,20\r\n2,3,2,3\r\n3,18,19,20\r\n", 2, 20, 1},
        // 6/90: the line 85..90 is valid, 91 is not.
        {6, 90, "1,85,86,87,88,89,90\r\n2,1,2,3,4,5,91\r\n", 1, 90, 1},
        // A 6-number wheel read as 5/35: 7 fields a line, neither a record nor a ticket.
        {5, 35, "1,1,2,3,4,5,6\r\n2,7,8,9,10,11,12\r\n", 0, 0, 2},
    };
    for (const GameCase& c : cases) {
        SCOPED_TRACE(c.text);
        GrowingSystemStore store(c.pick, c.pool);
        SilentReadListener listener;
        const ReadStats stats = readSystemBytes(asBytes(c.text), store, listener);
        EXPECT_EQ(store.lineCount(), c.lines);
        EXPECT_EQ(store.highestNumber(), c.highest);
        EXPECT_EQ(stats.skippedRecords(), c.skipped);
        EXPECT_FALSE(store.outOfMemory());
    }
}

TEST(GrowingSystemStore, GrowsWithTheFileAndKeepsEveryLine) {
    std::string text;
    const int lines = 20000;  // several doublings past the first block
    for (int r = 0; r < lines; ++r) {
        const int first = 1 + r % 80;
        text += std::to_string(r + 1) + "," + std::to_string(first) + "," +
                std::to_string(first + 1) + "," + std::to_string(first + 2) + "," +
                std::to_string(first + 3) + "," + std::to_string(first + 4) + "," +
                std::to_string(first + 10) + "\r\n";
    }
    GrowingSystemStore store(6, 90);
    SilentReadListener listener;
    readSystemBytes(asBytes(text), store, listener);
    ASSERT_EQ(store.lineCount(), lines);
    EXPECT_EQ(store.highestNumber(), 90);
    for (int r = 0; r < lines; r += 997) {
        const std::int32_t* line = store.line(r + 1);
        EXPECT_EQ(line[0], 1 + r % 80);
        EXPECT_EQ(line[5], 1 + r % 80 + 10);
    }
}

TEST(GrowingSystemStore, PastItsLimitCountsLinesWithoutStoringThem) {
    GrowingSystemStore store(3, 20, 2);
    SilentReadListener listener;
    const ReadStats stats =
        readSystemBytes(asBytes("1,1,2,3\r\n2,4,5,6\r\n3,7,8,9\r\n4,1,2,20\r\n"), store, listener);
    EXPECT_EQ(store.lineCount(), 2);
    EXPECT_EQ(stats.validRecords, 4);
    EXPECT_EQ(store.highestNumber(), 20);  // raised by a line it did not store
    EXPECT_EQ(store.line(2)[2], 6);

    // A new read starts from the first line again, over the block it kept.
    store.reset();
    readSystemBytes(asBytes("1,10,11,12\r\n"), store, listener);
    EXPECT_EQ(store.lineCount(), 1);
    EXPECT_EQ(store.highestNumber(), 12);
    EXPECT_EQ(store.line(1)[0], 10);
}

}  // namespace
}  // namespace sysproof
