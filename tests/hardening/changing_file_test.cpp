// A system file that grows or shrinks while `sysproof --check` reads it: the read ends
// where the file ended at that moment, and the answer stays whole and consistent.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tests/hardening/check_answer.h"
#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"

namespace sysproof::hardening {
namespace {

// `count` copies of the line 1,2,3,4,5,6,`last`: a check over the numbers 1 to 8 at most
// stays quick however many lines the file holds.
std::string repeatedLines(int count, int last) {
    const std::string line = "1,1,2,3,4,5,6," + std::to_string(last) + "\r\n";
    std::string text;
    text.reserve(line.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

ChildOptions checkOptions() {
    ChildOptions options;
    options.timeLimit = std::chrono::seconds(addressSanitizerBuild ? 300 : 60);
    return options;
}

int lineCountOf(const ChildResult& result) {
    try {
        return nlohmann::json::parse(result.out).at("lineCount").get<int>();
    } catch (const nlohmann::json::exception&) {
        return -1;
    }
}

TEST(ChangingSystemFile, GrowingWhileReadEndsAtSomeEndAndStaysConsistent) {
    const ScratchFolder folder;
    constexpr int initialLines = 200000;
    constexpr int blockLines = 1000;
    constexpr int mostLines = 600000;
    const std::string path = folder.write("growing.txt", repeatedLines(initialLines, 7));

    RunningChild child({sevenOfThirtyNineProgram, "--check", path, "--json"}, checkOptions());
    std::atomic<bool> childDone{false};
    std::atomic<int> linesInFile{initialLines};
    std::thread appender([&] {
        child.waitUntilHoldsOpen(path, std::chrono::seconds(10));
        const std::string block = repeatedLines(blockLines, 8);
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        while (fd >= 0 && !childDone && linesInFile + blockLines <= mostLines) {
            if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
                break;
            }
            linesInFile += blockLines;
            // Slower than the reader, so that it catches up and meets an end that is
            // about to move.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (fd >= 0) {
            ::close(fd);
        }
    });
    const ChildResult result = child.finish();
    childDone = true;
    appender.join();

    const int lineCount = lineCountOf(result);
    // The lines there before the program started are all read; of the added ones, those
    // written before the read reached the end.
    EXPECT_GE(lineCount, initialLines) << result.describe();
    EXPECT_LE(lineCount, linesInFile.load());
    expectCheckedAs(result, lineCount, lineCount > initialLines ? 8 : 7);
}

TEST(ChangingSystemFile, ShrinkingWhileReadEndsAtSomeEndAndStaysConsistent) {
    const ScratchFolder folder;
    constexpr int initialLines = 600000;
    const std::string path = folder.write("shrinking.txt", repeatedLines(initialLines, 7));

    RunningChild child({sevenOfThirtyNineProgram, "--check", path, "--json"}, checkOptions());
    std::atomic<bool> childDone{false};
    std::thread truncater([&] {
        child.waitUntilHoldsOpen(path, std::chrono::seconds(10));
        // Cut a tenth off, again and again: a reader that mapped the file would be
        // killed touching a page that is gone.
        off_t size = static_cast<off_t>(std::filesystem::file_size(path));
        while (!childDone && size > 0) {
            size = size * 9 / 10;
            if (::truncate(path.c_str(), size) != 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    const ChildResult result = child.finish();
    childDone = true;
    truncater.join();

    const int lineCount = lineCountOf(result);
    EXPECT_GE(lineCount, 0) << result.describe();
    EXPECT_LE(lineCount, initialLines);
    expectCheckedAs(result, lineCount, lineCount > 0 ? 7 : 0);
}

}  // namespace
}  // namespace sysproof::hardening
