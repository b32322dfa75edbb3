// A script trusts the exit status of `--check`: when the answer could not be written
// whole, the status must say the check failed, never 0 or 1 as if all had been said.

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "ui/exit_status.h"

namespace sysproof::hardening {
namespace {

// The example checked once as JSON and once as the readable report, with standard
// output broken as `options` says.
void expectNoSuccessWithLostAnswer(const ChildOptions& options) {
    const std::string example = exampleFile("example-7of39.txt");
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "JSON" : "report");
        std::vector<std::string> argv{sevenOfThirtyNineProgram, "--check", example};
        if (json) {
            argv.push_back("--json");
        }
        const ChildResult result = runChild(argv, options);
        ASSERT_EQ(result.execError, 0) << result.describe();
        ASSERT_FALSE(result.timedOut);
        // Not killed by a signal: the program sees the failed write and says so.
        ASSERT_TRUE(result.exited) << result.describe();
        EXPECT_EQ(result.exitStatus, exitOutputLost) << result.describe();
        EXPECT_EQ(result.err, "sysproof: the answer could not be written to standard output.\n");
    }
}

TEST(CheckOutputFailure, PipeThatNobodyReads) {
    ChildOptions options;
    options.stdoutPipeClosed = true;
    expectNoSuccessWithLostAnswer(options);
}

TEST(CheckOutputFailure, FullDisk) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no /dev/full";
    }
    ChildOptions options;
    options.stdoutPath = "/dev/full";  // every write fails: no space left on the device
    expectNoSuccessWithLostAnswer(options);
}

}  // namespace
}  // namespace sysproof::hardening
