// The real `sysproof --check` against everything a user can pick: what cannot be opened
// is refused at once with one sentence and status 2, what opens is read to its counts,
// and nothing makes it crash or hang.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/lottery_profile.h"
#include "tests/hardening/check_answer.h"
#include "tests/hardening/child_process.h"
#include "tests/hardening/file_conditions.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"

namespace sysproof::hardening {
namespace {

const std::string programName(Lotto7of39::programName);

ChildResult check(const std::string& path, ChildOptions options = {}) {
    // Refusals are immediate; these limits only stop a hang from stalling the suite.
    options.timeLimit = std::chrono::seconds(addressSanitizerBuild ? 120 : 30);
    return runChild({sevenOfThirtyNineProgram, "--check", path, "--json"}, options);
}

TEST(CheckFileConditions, WhatCannotBeOpenedIsRefusedAtOnce) {
    const ScratchFolder folder;
    for (const UnopenableFile& file : unopenableFiles(folder)) {
        SCOPED_TRACE(file.name);
        expectRefused(check(file.path), programName);
    }
}

TEST(CheckFileConditions, FileWithoutReadPermissionIsRefused) {
    const ScratchFolder folder;
    ChildOptions options;
    options.obeyFileModes = true;
    const ChildResult result = check(unreadableFile(folder), options);
    if (result.execError != 0) {
        GTEST_SKIP() << "this system does not let root give up its file access override: "
                     << result.describe();
    }
    expectRefused(result, programName);
}

// Only a regular file may be opened at all: opening a FIFO for reading already wakes a
// writer that waits for a reader, and opening a device can start the device.
TEST(CheckFileConditions, FifoIsRefusedWithoutBeingOpened) {
    const ScratchFolder folder;
    const std::string path = (folder.path() / "watched fifo").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    std::atomic<bool> writerWoken{false};
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
        writerWoken = true;
        if (fd >= 0) {
            ::close(fd);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const ChildResult result = check(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool wokenByProgram = writerWoken;
    const int release = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    ::close(release);

    expectRefused(result, programName);
    EXPECT_FALSE(wokenByProgram) << "the program opened the FIFO before refusing it";
}

TEST(CheckFileConditions, WhatOpensIsReadToItsCounts) {
    const ScratchFolder folder;
    for (const ReadableFile& file : readableFiles(folder)) {
        SCOPED_TRACE(file.name + ": " + file.path);
        expectCheckedAs(check(file.path), file.lineCount, file.highestNumber);
    }
}

}  // namespace
}  // namespace sysproof::hardening
