// The wheel report says when the clock, not the search's work, ended the run: the one case
// in which the same seed may give another wheel, and the one in which trim handed the file
// back uncounted; and what became of the lines in the task's own words.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/wheel_report.h"
#include "core/any_game.h"

namespace sysproof {
namespace {

// The game whose words name the file's skipped lines.
const Game& threeOfNine() {
    static const AnyGame game(AnyGameChoice{3, 9, 2, defaultPassSizes(3, 2)});
    return game.game();
}

WheelRecord trimRecord() {
    WheelRecord record;
    record.programName = "sysproof-any";
    record.game = "3/9";
    record.task = wheel::WheelTask::trim;
    record.hits = 2;
    record.drawn = 2;
    record.lineSize = 3;
    record.numberCount = 9;
    record.file = "in.txt";
    record.out = "out.txt";
    record.linesBefore = 24;
    record.linesAfter = 12;
    record.threads = 1;
    return record;
}

TEST(WheelReport, SaysWhenTheClockEndedTheSearch) {
    struct Case {
        bool timeRanOut;
        bool countsUnbuilt;
        const char* stopped;  // the line the text must hold, "" for none
    };
    const Case cases[] = {
        {false, false, ""},
        {true, false, "Stopped: the time ran out before the search's work was done"},
        {true, true, "Stopped: the time ran out before the file's lines were counted"},
    };
    for (const Case& c : cases) {
        WheelRecord record = trimRecord();
        record.timeRanOut = c.timeRanOut;
        record.countsUnbuilt = c.countsUnbuilt;
        const std::string text = wheelReport(threeOfNine(), record);
        const std::string json = wheelJson(threeOfNine(), record);
        if (*c.stopped == '\0') {
            EXPECT_EQ(text.find("Stopped:"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(c.stopped), std::string::npos) << text;
            EXPECT_EQ(text.find("Stopped:"), text.rfind("Stopped:")) << "one reason, not two";
        }
        EXPECT_NE(json.find(std::string("\"timeRanOut\": ") + (c.timeRanOut ? "true" : "false")),
                  std::string::npos)
            << json;
        EXPECT_NE(
            json.find(std::string("\"countsUnbuilt\": ") + (c.countsUnbuilt ? "true" : "false")),
            std::string::npos)
            << json;
    }
}

TEST(WheelReport, SaysTheLinesATrimRemovedAndTheOthersAdded) {
    using wheel::WheelTask;
    struct Case {
        WheelTask task;
        std::int64_t before, after;
        const char* line;
    };
    const Case cases[] = {
        {WheelTask::trim, 24, 12, "Lines: 24 before, 12 after (12 removed)\n"},
        {WheelTask::trim, 1, 1, "Lines: 1 before, 1 after (0 removed)\n"},
        {WheelTask::fill, 5, 9, "Lines: 5 before, 9 after (4 added)\n"},
        {WheelTask::fill, 9, 9, "Lines: 9 before, 9 after (0 added)\n"},
        {WheelTask::build, 0, 12, "Lines: 0 before, 12 after (12 added)\n"},
    };
    for (const Case& c : cases) {
        WheelRecord record = trimRecord();
        record.task = c.task;
        record.linesBefore = c.before;
        record.linesAfter = c.after;
        const std::string text = wheelReport(threeOfNine(), record);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

// The threads the judging ran on, beside its seconds: the search's are on the time line.
TEST(WheelReport, NamesTheThreadsTheJudgingRanOn) {
    struct Case {
        int threads;
        const char* words;
    };
    for (const Case& c :
         {Case{1, " s on 1 thread, writing "}, Case{3, " s on 3 threads, writing "}}) {
        WheelRecord record = trimRecord();
        record.judgingThreads = c.threads;
        EXPECT_NE(wheelReport(threeOfNine(), record).find(c.words), std::string::npos)
            << wheelReport(threeOfNine(), record);
        EXPECT_NE(wheelJson(threeOfNine(), record)
                      .find("\"judgingThreads\": " + std::to_string(c.threads)),
                  std::string::npos);
    }
}

// A bound of 0 or 1 line holds for every wheel; the text names the bound only above it,
// while the JSON keeps the number for scripts whatever it is.
TEST(WheelReport, NamesTheLowerBoundOnlyWhereItSaysSomething) {
    struct Case {
        std::int64_t bound;
        const char* line;  // the line the text must hold, "" for none
    };
    const Case cases[] = {
        {0, ""},
        {1, ""},
        {2, "Lower bound: 2 lines (no wheel of this shape has fewer)\n"},
        {12, "Lower bound: 12 lines (no wheel of this shape has fewer)\n"},
    };
    for (const Case& c : cases) {
        WheelRecord record = trimRecord();
        record.lowerBound = c.bound;
        const std::string text = wheelReport(threeOfNine(), record);
        if (*c.line == '\0') {
            EXPECT_EQ(text.find("Lower bound"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        }
        EXPECT_NE(
            wheelJson(threeOfNine(), record).find("\"lowerBound\": " + std::to_string(c.bound)),
            std::string::npos);
    }
}

}  // namespace
}  // namespace sysproof
