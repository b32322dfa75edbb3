// --analyze (and --check) when the system refuses the threads of the run and of its
// progress line
// (the store of the lines read fits): a refused thread costs only its share of the work,
// and the line, never the answer. (Memory refused to the analysis itself, status 3 with
// nothing written, is held in-process by tests/ui/analyze_command_test.cpp: no limit
// from outside refuses it at the same point on every machine.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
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

std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        found[entry.path().filename().string()] = text.str();
    }
    return found;
}

// A few hundred random 6/49 lines: a store of a few kilobytes, and an analysis over
// C(49, 6) draws that starts the threads it is given.
std::string randomSystem() {
    std::mt19937 random(49);
    std::vector<int> numbers(49);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::string text;
    for (int line = 1; line <= 300; ++line) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::sort(numbers.begin(), numbers.begin() + 6);
        text += std::to_string(line);
        for (int i = 0; i < 6; ++i) {
            text += ',' + std::to_string(numbers[static_cast<std::size_t>(i)]);
        }
        text += "\r\n";
    }
    return text;
}

// The answer without the row of the check's times, which no two runs share.
std::string untimed(const std::string& answer) {
    std::istringstream lines(answer);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("used time")) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST(AnalysisMemory, RefusedThreadsCostTheProgressLineAndNeverTheAnswer) {
    ScratchFolder folder;
    const std::string system = folder.write("system.txt", randomSystem());
    const std::string page = folder.write("page.html", "the page of last week\n");
    // The way that works under the address sanitizer too: mappings above 8 MiB refused
    // (the sanitizer reserves exactly 8 MiB for its table of large blocks, and dies when
    // that is refused; a large block it cannot map ends the program, whatever asked for
    // it). The lines read fit; what is refused is every thread, whose stack is a mapping
    // of 8 MiB and a guard page: on a terminal the progress line's, started before the
    // analysis, then the analysis's own.
    ChildOptions refused;
    refused.refuseMappingsFrom = (std::uint64_t{8} << 20) + 1;
    refused.stderrTerminal = true;
    const std::string before = folderContents(folder.path()).at("page.html");
    const std::vector<std::string> analyze = {anyGameProgram, "--game",   "6/49", "--analyze",
                                              system,         "--report", page};
    // The check's line is the same one, with the same thread.
    const std::vector<std::string> check = {anyGameProgram, "--game", "6/49", "--check", system};
    struct Case {
        const char* name;
        std::vector<std::string> argv;
        const char* threads;
        bool writesPage;
    };
    const Case cases[] = {{"analysis", analyze, "1", true},
                          {"analysis", analyze, "3", true},
                          {"check", check, "3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.threads + " threads");
        std::vector<std::string> argv = c.argv;
        argv.insert(argv.end(), {"--threads", c.threads});
        folder.write("page.html", before);
        const ChildResult unseen = runChild(argv, refused);
        ASSERT_TRUE(unseen.exited) << unseen.describe();
        EXPECT_EQ(unseen.exitStatus, exitChecked) << unseen.describe();
        EXPECT_EQ(unseen.err, "");
        if (c.writesPage) {
            const std::string written = folderContents(folder.path()).at("page.html");
            EXPECT_TRUE(written.starts_with("<!DOCTYPE html>")) << written.substr(0, 200);
        }

        // Given the threads, the same run answers alike: only the line was missing.
        const ChildResult ran = runChild(argv, ChildOptions{});
        ASSERT_TRUE(ran.exited) << ran.describe();
        EXPECT_EQ(ran.exitStatus, exitChecked) << ran.describe();
        EXPECT_TRUE(untimed(ran.out) == untimed(unseen.out)) << "the answers differ";
        EXPECT_EQ(folderContents(folder.path()).size(), 2u);  // no temporary file is left
    }
}

}  // namespace
}  // namespace sysproof::hardening
