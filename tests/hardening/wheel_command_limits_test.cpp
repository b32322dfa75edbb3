// The real wheel commands at the edges of what they are given: an output that is
// standard output itself comes after the answer, never over it; memory the system
// refuses is one sentence and status 3, with nothing written and nothing left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"
#include "ui/exit_status.h"

namespace sysproof::hardening {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> anyGame(std::vector<std::string> args) {
    args.insert(args.begin(), {anyGameProgram, "--game", "6/49"});
    return args;
}

// A small build that always ends the same way: 3 lines of 6 over 1..9 hold 3 if 4.
std::vector<std::string> smallBuild(const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args = anyGame(
        {"--build", "3/4", "--numbers", "1-9", "--out", out, "--seconds", "0.3", "--threads", "1"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The answer whole and first, starting with `first` and holding `inside`; what the
// output held right after it, starting with `second` and ending with `last`.
void expectAnswerThenOutput(const std::string& text, const std::string& first,
                            const std::string& inside, const std::string& second,
                            const std::string& last) {
    EXPECT_EQ(text.rfind(first, 0), 0u) << text.substr(0, 200);
    const std::size_t end = text.find("\n" + second);
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_NE(text.substr(0, end).find(inside), std::string::npos) << text.substr(0, end);
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << text.substr(end);
}

TEST(StandardOutputTargets, ComeAfterTheAnswerWhereverStandardOutputGoes) {
    ScratchFolder folder;
    const std::string system = folder.write("wheel.txt", "1,1,2,4,6,7,8\r\n2,1,2,3,5,6,7\r\n");
    const std::string logName = (folder.path() / "log.txt").string();
    const std::string linkName = (folder.path() / "same-log.txt").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool onlyIntoAFile;  // the output names the file standard output is
        const char* first;   // how the answer starts
        const char* inside;  // and what it holds
        const char* second;  // how the output starts
        const char* last;    // and ends
    };
    const std::vector<Case> cases = {
        {"a wheel to /dev/stdout", smallBuild("/dev/stdout"), false,
         "sysproof-any build, game 6/49", "\nTime: ", "1,", "\r\n"},
        {"a wheel to /dev/stdout, JSON", smallBuild("/dev/stdout", {"--json"}), false, "{",
         "\"candidatesScored\"", "1,", "\r\n"},
        {"a wheel to the file standard output is, by another name", smallBuild(linkName), true,
         "sysproof-any build", "\nTime: ", "1,", "\r\n"},
        {"the page to /dev/stdout", anyGame({"--analyze", system, "--report", "/dev/stdout"}),
         false, "Analysis of", "\nLines: 2", "<!DOCTYPE html>", "</html>\n"},
    };
    for (const bool intoAFile : {true, false}) {
        for (const Case& c : cases) {
            if (c.onlyIntoAFile && !intoAFile) {
                continue;
            }
            SCOPED_TRACE(std::string(c.name) + (intoAFile ? ", into a file" : ", into a pipe"));
            // As a shell's `>` leaves it: there and empty.
            fs::remove(linkName);
            std::ofstream(logName, std::ios::binary | std::ios::trunc).flush();
            fs::create_hard_link(logName, linkName);
            ChildOptions options;
            if (intoAFile) {
                options.stdoutPath = logName;
            }
            const ChildResult result = runChild(c.args, options);
            ASSERT_TRUE(result.exited) << result.describe();
            EXPECT_EQ(result.exitStatus, exitChecked) << result.describe();
            expectAnswerThenOutput(intoAFile ? contents(logName) : result.out, c.first, c.inside,
                                   c.second, c.last);
            // Written through where the shell left it, never replaced by another file.
            EXPECT_TRUE(fs::equivalent(logName, linkName));
            EXPECT_EQ(
                std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator{}), 3);
        }
    }
}

// A 6/49 system of random lines, numbered from 1: many enough that counting and judging
// it asks for tens of megabytes.
std::string randomSystem(int lines) {
    std::mt19937 random(49);
    std::string text;
    for (int line = 1; line <= lines; ++line) {
        std::vector<int> numbers(49);
        for (int n = 0; n < 49; ++n) {
            numbers[static_cast<std::size_t>(n)] = n + 1;
        }
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::sort(numbers.begin(), numbers.begin() + 6);
        text += std::to_string(line);
        for (int i = 0; i < 6; ++i) {
            text += ',';
            text += std::to_string(numbers[static_cast<std::size_t>(i)]);
        }
        text += "\r\n";
    }
    return text;
}

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        found[entry.path().filename().string()] = contents(entry.path().string());
    }
    return found;
}

TEST(WheelMemory, RefusedIsStatusThreeInOneSentenceWithNothingWritten) {
    ScratchFolder folder;
    const std::string system = folder.write("system.txt", randomSystem(300000));
    const std::string out = folder.write("wheel.txt", "the wheel of last week\n");
    const std::vector<std::string> build = {"--game",    "4/90", "--build",   "4/4",
                                            "--numbers", "1-90", "--seconds", "2"};
    // The clock bounds the file's reading as well: seconds enough that a busy machine
    // reads the file before the memory is asked for, which comes first on any machine.
    const std::vector<std::string> fill = {"--game", "6/49",      "--fill", "4/6",
                                           system,   "--seconds", "30"};
    const std::vector<std::string> trim = {"--game", "6/49",      "--trim", "4/6",
                                           system,   "--seconds", "30"};
    ChildOptions limited;  // as `ulimit -v 250000` leaves it
    limited.addressSpaceLimit = std::uint64_t{250000} << 10;
    // Small enough that the refusal does not hang on the processors the program may run
    // on: the judge's passes start a thread and its tables on each, so at 100 MB a fill
    // of this file is refused on 15 processors and written on 2.
    ChildOptions small;
    small.addressSpaceLimit = std::uint64_t{60000} << 10;
    // The way that works under the address sanitizer too. The heap grows by brk where a
    // mapping is refused, so what it refuses here is the chains' threads (a stack is a
    // mapping of 8 MiB and a guard page). The sanitizer's own allocator reserves exactly
    // 8 MiB for its table of large blocks, at the first large block, and dies when that is
    // refused: the limit lies one byte above it.
    ChildOptions refused;
    refused.refuseMappingsFrom = (std::uint64_t{8} << 20) + 1;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        ChildOptions options;
        bool limitsAddressSpace;
        std::vector<const char*> threads;  // on 1 thread 4/4 of 90 fits in 250 MB
    };
    const std::vector<Case> cases = {
        {"build 4/4 of 90 in 250 MB", build, limited, true, {"3"}},
        {"build 4/4 of 90, mappings refused", build, refused, false, {"3"}},
        {"fill 4/6 of a large file in 60 MB", fill, small, true, {"1", "3"}},
        {"trim 4/6 of a large file in 60 MB", trim, small, true, {"1", "3"}},
    };
    const std::map<std::string, std::string> before = folderContents(folder.path());
    for (const Case& c : cases) {
        if (c.limitsAddressSpace && addressSanitizerBuild) {
            continue;  // its shadow alone is larger than any such limit
        }
        for (const char* threads : c.threads) {
            SCOPED_TRACE(std::string(c.name) + ", " + threads + " threads");
            std::vector<std::string> argv = {anyGameProgram};
            argv.insert(argv.end(), c.args.begin(), c.args.end());
            argv.insert(argv.end(), {"--out", out, "--threads", threads});
            const ChildResult result = runChild(argv, c.options);
            ASSERT_TRUE(result.exited) << result.describe();
            EXPECT_EQ(result.exitStatus, exitStoreUnavailable) << result.describe();
            EXPECT_EQ(result.out, "");
            const std::string start = "sysproof-any: the memory for ";
            const std::string end = " cannot be had; no wheel was written.\n";
            EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
            ASSERT_GE(result.err.size(), start.size() + end.size()) << result.err;
            EXPECT_EQ(result.err.substr(result.err.size() - end.size()), end) << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            // The wheel there before is as it was, and no temporary file is left.
            EXPECT_EQ(folderContents(folder.path()), before);
        }
    }
}

}  // namespace
}  // namespace sysproof::hardening
