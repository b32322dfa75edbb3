// Every bundled example, saved again with the line ends a Linux editor writes, must
// still read as the file it was made from: LF alone, and LF CR, each end a line.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "tests/support/recording_window.h"

namespace sysproof {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
    // Binary, because text mode on Windows would turn CR LF into LF and the search for CR LF in
    // the test would find nothing.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces each CR LF pair and copies a lone CR or LF as it is: "1\r\n2" with the end LF CR
// becomes "1\n\r2".
std::string withLineEnds(const std::string& crlf, std::string_view lineEnd) {
    std::string text;
    for (std::size_t at = 0; at < crlf.size(); ++at) {
        if (crlf.compare(at, 2, "\r\n") == 0) {
            text += lineEnd;
            // Together with the loop's own step this passes both bytes of the pair.
            ++at;
        } else {
            text += crlf[at];
        }
    }
    return text;
}

struct Read {
    std::vector<std::int32_t> lines;
    std::int32_t highestNumber = 0;
    ReadStats stats;
};

template <class P>
Read readText(const std::string& text) {
    constexpr std::int32_t capacity = 256;
    // The store works in this block, so the block is declared first and lives longer.
    std::vector<std::int32_t> block(capacity * P::pickSize, 0);
    SystemStore<P> store(block.data(), capacity);
    testing_support::RecordingListener listener;
    Read read;
    read.stats =
        readSystemBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                        store, listener);
    // Copies only the part that was filled: with a pick size of 7, three stored lines give 21
    // numbers.
    read.lines.assign(block.begin(), block.begin() + store.lineCount() * P::pickSize);
    read.highestNumber = store.highestNumber();
    return read;
}

template <class P>
void expectSameLines(const std::string& crlf) {
    const Read original = readText<P>(crlf);
    // Two empty reads would compare equal, so an example without a valid line has to fail here.
    ASSERT_FALSE(original.lines.empty());
    for (std::string_view lineEnd : {"\n", "\n\r"}) {
        SCOPED_TRACE(lineEnd.size() == 1 ? "lf" : "lf cr");
        const Read copy = readText<P>(withLineEnds(crlf, lineEnd));
        EXPECT_EQ(copy.lines, original.lines);
        EXPECT_EQ(copy.highestNumber, original.highestNumber);
        EXPECT_EQ(copy.stats.records, original.stats.records);
        // Compared with zero and not with the original, so a misalignment that both reads share
        // fails too.
        EXPECT_EQ(copy.stats.alignment.misalignedRecords, 0);
    }
}

TEST(ExampleLineEnds, LfCopiesOfEveryExampleReadLikeTheCrLfFile) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SYSPROOF_EXAMPLES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt") {
            continue;
        }
        SCOPED_TRACE(name);
        const std::string crlf = fileBytes(entry.path());
        ASSERT_NE(crlf.find("\r\n"), std::string::npos) << "the examples are written CR LF";
        // The game is a template argument, so the file name has to choose it here. A .txt file
        // naming neither game must still contain CR LF, but is neither compared nor counted.
        if (name.find("7of39") != std::string::npos) {
            expectSameLines<Lotto7of39>(crlf);
            ++examples;
        } else if (name.find("6of60") != std::string::npos) {
            expectSameLines<Lotto6of60>(crlf);
            ++examples;
        }
    }
    // Without this, a folder with no matching example would pass having compared nothing.
    EXPECT_GT(examples, 0) << "no example found in " << SYSPROOF_EXAMPLES_DIR;
}

}  // namespace
}  // namespace sysproof
