// Lines of a game with a second pool, read by lines: the main numbers, then the extras,
// each group checked against its own pool and sorted on its own, the skipped lines named
// with the group they failed in.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/growing_system_store.h"
#include "core/silent_read_listener.h"
#include "core/system_reader.h"

namespace sysproof {
namespace {

using Line = std::vector<std::int32_t>;

// Runs short texts through readSystemRecords in its by-lines mode and compares what was kept and
// what was skipped. readExtras makes the store, reads the text into it and copies the outcome into
// plain vectors, so the tests work on values that outlive the store. The first test walks a table
// of texts for one game; the other two look at numbered lines that pass for tickets and at a game
// with a single extra.
struct Skip {
    std::int64_t line;
    SkipReason reason;
    bool extra;
    // Counted from 1 over the whole line, a leading record number included: in "1,3,6,7,9,16,2,13"
    // the 13 is field 8, while in the ticket "3,6,7,9,16,0,11" the 0 is field 6.
    int field;
    bool operator==(const Skip&) const = default;
};

void PrintTo(const Skip& s, std::ostream* out) {
    *out << "{line " << s.line << ", reason " << static_cast<int>(s.reason) << ", extra " << s.extra
         << ", field " << s.field << "}";
}

// A kept line is one row, main numbers first and extras after them; highest stays 0 when no line
// is kept.
struct Read {
    std::vector<Line> lines;
    std::int32_t highest = 0;
    std::vector<Skip> skipped;
};

// 5 of 50 + 2 of 12 unless told otherwise.
Read readExtras(const std::string& text, int pick = 5, int pool = 50, int extras = 2,
                int extraPool = 12) {
    GrowingSystemStore store(pick, pool, extras, extraPool);
    SilentReadListener listener;
    // The span only points into text, so text has to stay alive until the read is over.
    MemorySource source(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    std::vector<std::uint8_t> buffer(4096);
    BufferedBytes<MemorySource> bytes(source, buffer);
    const ReadStats stats = readSystemRecords(bytes, store, listener, ReadMode::byLines);
    Read read;
    // Lines are numbered from 1, and each is copied out because the store is gone once this
    // function returns.
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        read.lines.emplace_back(store.line(r), store.line(r) + pick + extras);
    }
    // The copy above takes pick + extras numbers from each line's start, which is right only if
    // lines lie that far apart. EXPECT is needed here, as ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(store.lines().stride, pick + extras);
    read.highest = store.highestNumber();
    for (const SkippedLine& line : stats.skipped.namedLines()) {
        read.skipped.push_back({line.line, line.reason, line.extra, line.field});
    }
    return read;
}

struct Case {
    std::string name;
    std::string text;
    std::vector<Line> lines;
    std::int32_t highest;
    std::vector<Skip> skipped;
};

// For 5 of 50 + 2 of 12 a line of 8 fields is a record, whose first field is dropped, and one of 7
// is a ticket.
TEST(ReadingExtraNumbers, EachGroupIsCheckedAndSortedOnItsOwn) {
    const Case cases[] = {
        {"records and tickets",
         "1,3,6,7,9,16,2,11\r\n2,4,8,11,17,19,1,12\r\n",
         {{3, 6, 7, 9, 16, 2, 11}, {4, 8, 11, 17, 19, 1, 12}},
         19,
         {}},
        {"tickets of K + B numbers",
         "3 6 7 9 16 2 11\n50 49 48 47 46 12 11\n",
         {{3, 6, 7, 9, 16, 2, 11}, {46, 47, 48, 49, 50, 11, 12}},
         50,
         {}},
        {"a main 7 and an extra 7 on one line",
         "1,7,8,9,10,11,7,3\n",
         {{7, 8, 9, 10, 11, 3, 7}},
         11,
         {}},
        // The extras never raise the highest number: it is the main numbers'.
        {"extras above the main numbers", "1,1,2,3,4,5,11,12\n", {{1, 2, 3, 4, 5, 11, 12}}, 5, {}},
        {"an extra above its pool",
         "1,3,6,7,9,16,2,13\n2,3,6,7,9,16,2,11\n",
         {{3, 6, 7, 9, 16, 2, 11}},
         16,
         {{1, SkipReason::abovePool, true, 8}}},
        {"a main number above 12 is fine, above 50 is not",
         "1,13,6,7,9,51,2,11\n",
         {},
         0,
         {{1, SkipReason::abovePool, false, 6}}},
        {"an extra twice", "1,3,6,7,9,16,4,4\n", {}, 0, {{1, SkipReason::repeat, true, 0}}},
        {"a main number twice", "1,3,3,7,9,16,4,5\n", {}, 0, {{1, SkipReason::repeat, false, 0}}},
        {"an extra of 0", "3,6,7,9,16,0,11\n", {}, 0, {{1, SkipReason::belowOne, true, 6}}},
        {"an extra that is no number",
         "1,3,6,7,9,16,x,11\n",
         {},
         0,
         {{1, SkipReason::notNumber, true, 7}}},
        {"an empty extra field",
         "1,3,6,7,9,16,,11\n",
         {},
         0,
         {{1, SkipReason::emptyField, true, 7}}},
        // A line of the main numbers alone is a line of another shape.
        {"no extras", "3,6,7,9,16\n", {}, 0, {{1, SkipReason::fieldCount, false, 0}}},
        {"one field too many",
         "1,3,6,7,9,16,2,11,4\n",
         {},
         0,
         {{1, SkipReason::fieldCount, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readExtras(c.text);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_EQ(read.highest, c.highest);
        std::vector<Skip> skipped = read.skipped;
        // A repeat or a wrong field count is compared without its field number: it is set to 0
        // here, and the table lists 0 for both reasons.
        for (Skip& s : skipped) {
            s.field =
                s.reason == SkipReason::repeat || s.reason == SkipReason::fieldCount ? 0 : s.field;
        }
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(ReadingExtraNumbers, NumberedTicketsOfOneNumberFewerAreTakenBack) {
    // Lines of 7 fields numbered 1, 2, 3: records of 5 of 50 + 1 extra, not tickets of
    // 5 + 2.
    const Read read = readExtras("1,3,6,7,9,2,5\n2,4,8,11,17,1,6\n3,5,6,16,19,3,7\n");
    EXPECT_TRUE(read.lines.empty());
    ASSERT_EQ(read.skipped.size(), 3u);
    EXPECT_EQ(read.skipped[0].reason, SkipReason::otherGameLine);
}

// With 3 of 12 + 1 of 4, "1,12,3,1,4" drops the record number, sorts 12,3,1 and leaves the extra 4
// last. The third line's extra 5 is above 4.
TEST(ReadingExtraNumbers, ASmallGameOfOneExtra) {
    const Read read = readExtras("1,12,3,1,4\n2,2,1,3,1\n3,1,2,3,5\n", 3, 12, 1, 4);
    EXPECT_EQ(read.lines, (std::vector<Line>{{1, 3, 12, 4}, {1, 2, 3, 1}}));
    ASSERT_EQ(read.skipped.size(), 1u);
    EXPECT_EQ(read.skipped[0], (Skip{3, SkipReason::abovePool, true, 5}));
}

}  // namespace
}  // namespace sysproof
