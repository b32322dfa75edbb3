// --analyze when the system refuses the memory, or a thread, of the analysis itself
// (the store of the lines read fits): one sentence naming the file, status 3, and no
// output written or left half made.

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

TEST(AnalysisMemory, RefusedIsStatusThreeInOneSentenceWithNothingWritten) {
    ScratchFolder folder;
    const std::string system = folder.write("system.txt", randomSystem());
    const std::string page = folder.write("page.html", "the page of last week\n");
    const std::vector<std::string> analyze = {anyGameProgram, "--game",   "6/49", "--analyze",
                                              system,         "--report", page};
    // The way that works under the address sanitizer too: mappings above 8 MiB refused
    // (the sanitizer reserves exactly 8 MiB for its table of large blocks, and dies when
    // that is refused; a large block it cannot map ends the program, whatever asked for
    // it). The lines read fit; what is refused is a thread, whose stack is a mapping of
    // 8 MiB and a guard page: on a terminal, the progress line's, started before the
    // analysis.
    ChildOptions refused;
    refused.refuseMappingsFrom = (std::uint64_t{8} << 20) + 1;
    refused.stderrTerminal = true;
    const std::map<std::string, std::string> before = folderContents(folder.path());

    const ChildResult result = runChild(analyze, refused);
    ASSERT_TRUE(result.exited) << result.describe();
    EXPECT_EQ(result.exitStatus, exitStoreUnavailable) << result.describe();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "sysproof-any: the memory for the analysis of " + system + " cannot be had.\n");
    EXPECT_EQ(folderContents(folder.path()), before);

    // Given the memory, the same analysis on a terminal runs and writes its page: it was
    // the memory.
    ChildOptions given;
    given.stderrTerminal = true;
    const ChildResult ran = runChild(analyze, given);
    ASSERT_TRUE(ran.exited) << ran.describe();
    EXPECT_EQ(ran.exitStatus, exitChecked) << ran.describe();
    EXPECT_NE(folderContents(folder.path()).at("page.html"), before.at("page.html"));
}

}  // namespace
}  // namespace sysproof::hardening
