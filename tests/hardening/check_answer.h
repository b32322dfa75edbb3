#pragma once

// What `--check FILE --json` must answer, as assertions on a finished child.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/hardening/child_process.h"
#include "ui/control_ids.h"
#include "ui/digit_mask.h"
#include "ui/exit_status.h"

namespace sysproof::hardening {

// The file opened: status 0 with lines, 1 without; one whole JSON object whose counts
// and window labels agree with the expected read.
inline void expectCheckedAs(const ChildResult& result, int lineCount, int highestNumber) {
    ASSERT_TRUE(result.exited) << result.describe();
    EXPECT_EQ(result.exitStatus, lineCount > 0 ? exitChecked : exitNoValidLine)
        << result.describe();
    nlohmann::json answer;
    ASSERT_NO_THROW(answer = nlohmann::json::parse(result.out)) << "not one whole JSON object:\n"
                                                                << result.out;
    EXPECT_EQ(answer.at("lineCount"), lineCount);
    EXPECT_EQ(answer.at("highestNumber"), highestNumber);
    EXPECT_EQ(answer.at("testDataEnabled"), lineCount > 0);
    const nlohmann::json& labels = answer.at("labels");
    EXPECT_EQ(labels.at(std::to_string(control::highestNumber)),
              formatMasked(highestNumber, masks::highestNumber));
    EXPECT_EQ(labels.at(std::to_string(control::lineCount)),
              formatMasked(lineCount, masks::runningLineCount));
}

// The file could not be opened: status 2, nothing on stdout, and one sentence on
// stderr that names the program.
inline void expectRefused(const ChildResult& result, const std::string& programName) {
    ASSERT_TRUE(result.exited) << result.describe();
    EXPECT_EQ(result.exitStatus, exitWrongUse) << result.describe();
    EXPECT_TRUE(result.out.empty())
        << "no JSON, not even part of one: " << result.out.substr(0, 200);
    const std::string& sentence = result.err;
    EXPECT_EQ(sentence.rfind(programName + ": ", 0), 0u) << sentence;
    EXPECT_EQ(sentence.find('\n'), sentence.size() - 1) << "one line: " << sentence;
    EXPECT_TRUE(sentence.size() > 2 && sentence.compare(sentence.size() - 2, 2, ".\n") == 0)
        << sentence;
}

}  // namespace sysproof::hardening
