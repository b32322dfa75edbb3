/*
 * Checks how bytes are split into fields, how line ends are counted, and how the buffer underneath
 * refills. scan() sends a text through MemorySource, BufferedBytes and FieldScanner and returns
 * copies of what came out, which the tests compare with tables of cases. The same cases run at
 * several buffer sizes and must give the same result at each. The last two tests use BufferedBytes
 * without a scanner, one of them over a source that would go on after its end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/field_scanner.h"

namespace sysproof {
namespace {

// Nothing is copied: the span points into text, which must live as long as whatever reads from it.
std::span<const std::uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct Scanned {
    std::vector<std::string> fields;
    // Whether the data had ended once the last requested field was read; with no field requested,
    // whether it had ended at the start.
    bool endedAfter = false;
    std::int64_t carriageReturns = 0;
    std::int64_t lineFeeds = 0;
};

// Reads `count` fields through a buffer of `bufferSize` bytes, so that every case also
// runs with a refill between any two bytes.
Scanned scan(const std::string& input, std::size_t count, std::size_t bufferSize) {
    MemorySource source(asBytes(input));
    std::vector<std::uint8_t> buffer(bufferSize);
    BufferedBytes<MemorySource> bytes(source, buffer);
    FieldScanner<MemorySource> scanner(bytes);
    Scanned result;
    FieldText field;
    for (std::size_t i = 0; i < count; ++i) {
        scanner.readField(field);
        // The same FieldText is used for every read, so its text is copied out before the next one
        // replaces it.
        result.fields.emplace_back(field.view().begin(), field.view().end());
    }
    result.endedAfter = scanner.dataEnded();
    result.carriageReturns = scanner.carriageReturns();
    result.lineFeeds = scanner.lineFeeds();
    return result;
}

struct ScanCase {
    const char* name;
    std::string input;
    // The length of this list is also the number of reads. A last "" can therefore ask for a field
    // past the end, as in "5" giving "5" and "".
    std::vector<std::string> fields;
    bool endedAfter;
    std::int64_t carriageReturns;
    std::int64_t lineFeeds;
};

// Kept apart from the other literals because a hex escape takes in every hex digit after it:
// "\x1a2" would be one escape, not Ctrl-Z and a 2.
const std::string ctrlZ(1, '\x1a');

// The first line end decides what a later bare LF does. After a bare LF, as in "34\n2", LF ends a
// field and gives 34 and 2. After a CR or LF CR, a bare LF is skipped, so "1\r34\n2" gives 1 and
// 342. Skipped line feeds are still counted. The byte-order mark is a literal of its own so that
// its last hex escape does not take in the digit that follows.
std::vector<ScanCase> scanCases() {
    return {
        {"commas", "1,3,6", {"1", "3", "6"}, true, 0, 0},
        {"crlf ends a field and its line end", "34\r\n2", {"34", "2"}, true, 1, 1},
        {"cr alone ends a field", "34\r2", {"34", "2"}, true, 1, 0},
        {"bare lf first: lf ends a field", "34\n2", {"34", "2"}, true, 0, 1},
        {"bare lf first: empty line is one empty field", "1\n\n2", {"1", "", "2"}, true, 0, 2},
        {"bare lf first: cr lf stays one line end", "1\n2\r\n3", {"1", "2", "3"}, true, 1, 2},
        {"bare lf first: lf before a cr is skipped", "1\n2\n\r3", {"1", "2", "3"}, true, 1, 2},
        {"bare lf first: blanks before the lf", "1 \t\n2", {"1", "2"}, true, 0, 1},
        {"bare lf first: trailing comma", "1,\n2", {"1", "", "2"}, true, 0, 1},
        {"cr first: later lf joins two fields", "1\r34\n2", {"1", "342"}, true, 1, 1},
        {"lf cr first: later lf joins two fields", "1\n\r34\n2", {"1", "342"}, true, 1, 2},
        {"tab inside a field is skipped", "1\t6,2", {"16", "2"}, true, 0, 0},
        {"space separates", "1 3", {"1", "3"}, true, 0, 0},
        {"blanks around a comma are absorbed", "1  ,  3", {"1", "3"}, true, 0, 0},
        {"blanks and lf cr before the comma", "1 \t\n\r ,2", {"1", "", "2"}, true, 1, 1},
        {"cr first: blanks and lf before the comma", "\r1 \t\n ,2", {"", "1", "2"}, true, 1, 1},
        {"leading spaces are skipped", "   7,8", {"7", "8"}, true, 0, 0},
        {"trailing spaces are absorbed", "7   ", {"7"}, true, 0, 0},
        {"semicolon is an ordinary byte", "1;3;6", {"1;3;6"}, true, 0, 0},
        {"two commas make an empty field", "1,,2", {"1", "", "2"}, true, 0, 0},
        {"comma after a space is the next field", "1, ,2", {"1", "", "2"}, true, 0, 0},
        {"trailing comma adds an empty field", "1,\r\n2", {"1", "", "2"}, true, 1, 1},
        {"empty line is one empty field", "1\r\n\r\n2", {"1", "", "2"}, true, 2, 2},
        {"cr cr lf: second cr is an empty field", "1\r\r\n2", {"1", "", "2"}, true, 2, 1},
        {"only one lf after a cr is taken with it", "1\r\n\n2", {"1", "2"}, true, 1, 2},
        {"control and high bytes are collected",
         "\x01\x7f\xff,x",
         {"\x01\x7f\xff", "x"},
         true,
         0,
         0},
        {"utf-8 byte-order mark stays in the first field",
         "\xef\xbb\xbf"
         "1,2",
         {"\xef\xbb\xbf"
          "1",
          "2"},
         true,
         0,
         0},
        {"quotes are ordinary bytes", "\"5\",6", {"\"5\"", "6"}, true, 0, 0},
        {"ctrl-z ends a field and stays unread", "12" + ctrlZ + ",3", {"12", "", ""}, true, 0, 0},
        {"ctrl-z right after a separator", "1," + ctrlZ + "2", {"1", ""}, true, 0, 0},
        {"ctrl-z after blanks", "1  " + ctrlZ, {"1", ""}, true, 0, 0},
        {"no byte left: fields past the end", "", {"", ""}, true, 0, 0},
        {"spaces then end: past the end", "   ", {""}, true, 0, 0},
        {"tab and lf alone make one empty field", "\t\n", {""}, true, 0, 1},
        {"cr first: tab and lf make one empty field", "\r\t\n", {"", ""}, true, 1, 1},
        {"end of file right after a field", "5", {"5", ""}, true, 0, 0},
        {"field not yet ended", "1,2,3", {"1"}, false, 0, 0},
    };
}

TEST(FieldScanner, FieldsAndLineEndCounts) {
    for (const ScanCase& c : scanCases()) {
        // Sizes 1 to 3 put refills at different places within a pair such as CR LF, while 4096
        // takes each of these inputs whole.
        for (std::size_t bufferSize : {1, 2, 3, 4096}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(bufferSize));
            const Scanned got = scan(c.input, c.fields.size(), bufferSize);
            EXPECT_EQ(got.fields, c.fields);
            EXPECT_EQ(got.endedAfter, c.endedAfter);
            EXPECT_EQ(got.carriageReturns, c.carriageReturns);
            EXPECT_EQ(got.lineFeeds, c.lineFeeds);
        }
    }
}

TEST(FieldScanner, DataEndedOnlyAtEndOrCtrlZ) {
    for (std::size_t bufferSize : {1, 4096}) {
        EXPECT_TRUE(scan("", 0, bufferSize).endedAfter);
        // Ctrl-Z counts as the end even with bytes behind it. Asking for no fields shows the
        // answer before anything has been read.
        EXPECT_TRUE(scan(ctrlZ + "1,2", 0, bufferSize).endedAfter);
        // A blank is a byte: the data goes on, and the record it starts lies past the end.
        EXPECT_FALSE(scan(" ", 0, bufferSize).endedAfter);
        // A line end or a tab alone is data too, although it would give a field without text.
        EXPECT_FALSE(scan("\r\n", 0, bufferSize).endedAfter);
        EXPECT_FALSE(scan("\t", 0, bufferSize).endedAfter);
    }
}

TEST(FieldScanner, LongFieldIsCutAfter255Bytes) {
    // The longest field that is not cut. From 300 equal bytes the first read takes 255 and the
    // second the 45 left over.
    const std::string a255(maxFieldLength, 'a');
    struct CutCase {
        const char* name;
        std::string input;
        std::vector<std::string> fields;
    };
    // In the case that begins with CR, that CR gives the empty first field and also makes the
    // later LF a skipped byte. The tab and LF then add nothing to the full field, and 7 starts the
    // next.
    const std::vector<CutCase> cases = {
        {"300 bytes: 255, then the rest",
         std::string(300, 'a') + ",9",
         {a255, std::string(45, 'a'), "9"}},
        {"exactly 255 then a comma", a255 + ",9", {a255, "9"}},
        {"256th byte begins the next field", a255 + "7,9", {a255, "7", "9"}},
        {"tab and skipped lf do not count towards the limit",
         "\r" + a255 + "\t\n7,9",
         {"", a255, "7", "9"}},
        {"256th byte after the cut takes no blank before it", a255 + "b c", {a255, "b", "c"}},
    };
    for (const CutCase& c : cases) {
        // 255 is 36 times 7 plus 3, so with a buffer of 7 a field starting at the first byte is
        // cut in the middle of a buffer, not at a refill.
        for (std::size_t bufferSize : {1, 7, 4096}) {
            SCOPED_TRACE(std::string(c.name) + ", buffer " + std::to_string(bufferSize));
            const Scanned got = scan(c.input, c.fields.size(), bufferSize);
            EXPECT_EQ(got.fields, c.fields);
            EXPECT_TRUE(got.endedAfter);
        }
    }
}

// A source that hands out one byte per call and then, past its end, would hand out
// more if asked: the stream must stop at the first end all the same.
class FlakySource {
  public:
    // The first call gives one byte, the second gives none, and a third would give a byte again.
    // That makes a reader that asks once too often visible.
    std::size_t read(std::uint8_t* buffer, std::size_t capacity) {
        ++calls;
        if (calls == 2 || capacity == 0) {
            return 0;  // a read error in the middle
        }
        buffer[0] = '7';
        return 1;
    }
    // Read by the test to see how often the stream came back for more.
    int calls = 0;
};

TEST(BufferedBytes, FirstEndOfSourceIsFinal) {
    FlakySource source;
    std::uint8_t buffer[8];
    BufferedBytes<FlakySource> bytes(source, buffer);
    ASSERT_EQ(bytes.peek(), '7');
    // Uses up the only byte, so the next peek() has to go to the source and meets its end.
    bytes.advance();
    EXPECT_EQ(bytes.peek(), endOfBytes);
    // Asked again on purpose: the end must be remembered, since a third call to the source would
    // return '7'.
    EXPECT_EQ(bytes.peek(), endOfBytes);
    EXPECT_EQ(source.calls, 2);
}

TEST(BufferedBytes, MemorySourceHandsOutEveryByteOnce) {
    const std::string text = "0123456789";
    MemorySource source(asBytes(text));
    // Smaller than the ten bytes of text, so at least three fills are needed and a byte lost or
    // repeated between them would show.
    std::uint8_t buffer[4];
    BufferedBytes<MemorySource> bytes(source, buffer);
    std::string seen;
    while (bytes.peek() != endOfBytes) {
        // peek() does not move on, so this is the byte the loop condition saw; only advance()
        // leads to the next.
        seen.push_back(static_cast<char>(bytes.peek()));
        bytes.advance();
    }
    EXPECT_EQ(seen, text);
}

}  // namespace
}  // namespace sysproof
