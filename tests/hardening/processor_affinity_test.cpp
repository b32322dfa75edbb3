// "Every core" is the processors a program may run on, not those of the machine: a
// program held to a few (by `taskset`, a container, a job slot) plans its estimate and
// starts its searches for those few, as if it had been given as many threads.

#include <sched.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"

namespace sysproof::hardening {
namespace {

// The first processors this test may run on, up to `wanted` of them.
std::vector<int> allowedProcessors(std::size_t wanted) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> found;
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return found;
    }
    for (int processor = 0; processor < CPU_SETSIZE && found.size() < wanted; ++processor) {
        if (CPU_ISSET(processor, &set)) {
            found.push_back(processor);
        }
    }
    return found;
}

nlohmann::json jsonOf(const std::vector<std::string>& argv, const std::vector<int>& processors) {
    ChildOptions options;
    options.processors = processors;
    const ChildResult result = runChild(argv, options);
    EXPECT_TRUE(result.exited && result.exitStatus == 0) << result.describe();
    return nlohmann::json::parse(result.out, nullptr, false);
}

// One processor, then two where this machine lets the test have two: the plain limits
// a job slot sets.
std::vector<std::vector<int>> pinnings() {
    const std::vector<int> allowed = allowedProcessors(2);
    std::vector<std::vector<int>> found;
    for (std::size_t count = 1; count <= allowed.size(); ++count) {
        found.emplace_back(allowed.begin(), allowed.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return found;
}

TEST(EveryCoreOfAProgram, TheEstimateIsThatOfTheThreadsTheProcessMayRunOn) {
    // A wheel of 90 numbers: its first pass's estimate is seconds on one thread, under
    // one on many, so a count of the machine's processors shows.
    const std::vector<std::string> check = {
        anyGameProgram, "--game", "6/90", "--check", exampleFile("wheel-6of90-14numbers-3if5.txt"),
        "--json"};
    for (const std::vector<int>& processors : pinnings()) {
        SCOPED_TRACE(std::to_string(processors.size()) + " processors");
        std::vector<std::string> asked = check;
        asked.insert(asked.end(), {"--threads", std::to_string(processors.size())});
        const nlohmann::json everyCore = jsonOf(check, processors);
        const nlohmann::json given = jsonOf(asked, processors);
        ASSERT_TRUE(everyCore.is_object() && given.is_object());
        EXPECT_EQ(everyCore["estimate"], given["estimate"]);
    }
}

TEST(EveryCoreOfAProgram, AWheelSearchStartsOneChainPerProcessorItMayRunOn) {
    // A second: a fifth of one left a loaded machine, under the address sanitizer, without
    // its first wheel by the time the clock ran out.
    const ScratchFolder scratch;
    const std::string out = (scratch.path() / "wheel.txt").string();
    const std::vector<std::string> tail = {"--build", "3/4", "--numbers", "1-12", "--out", out,
                                           "--seed",  "1",   "--seconds", "1",    "--json"};
    for (const std::string& program : {sevenOfThirtyNineProgram, anyGameProgram}) {
        std::vector<std::string> build = {program};
        if (program == anyGameProgram) {
            build.insert(build.end(), {"--game", "6/49"});
        }
        build.insert(build.end(), tail.begin(), tail.end());
        for (const std::vector<int>& processors : pinnings()) {
            SCOPED_TRACE(program + " on " + std::to_string(processors.size()) + " processors");
            const nlohmann::json report = jsonOf(build, processors);
            ASSERT_TRUE(report.is_object());
            EXPECT_EQ(report["threads"], processors.size());
        }
    }
}

}  // namespace
}  // namespace sysproof::hardening
