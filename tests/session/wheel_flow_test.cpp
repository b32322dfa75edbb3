// The wheel commands' flow without a face: each way a run can end leaves the older wheel
// as it was and no file besides, the wheel found takes its place only when it is placed
// (after the face has had everything for its answer), and whatever showed the phases is
// ended before the run says anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/any_game.h"
#include "session/any_game_session.h"
#include "session/wheel_flow.h"
#include "tests/support/program_runs.h"
#include "tests/support/wheel_requests.h"
#include "tests/ui/ui_test_support.h"

namespace sysproof {
namespace {

using testing::fileContents;
using testing::fillTwoIfTwo;
using testing::losesALine;
using testing::OutputFolder;
using testing::TempFile;

const char* const olderWheel = "an older wheel\r\n";

// 3 of 9, prizes from 2 hits: "2 if 2" is the smallest guarantee with a design of 12 lines.
AnyGameChoice threeOfNine() {
    return AnyGameChoice{3, 9, 2, defaultPassSizes(3, 2)};
}

// What a progress line would show, one entry per call: "name", "progress" or "end".
class RecordedPhases final : public WheelProgressSink {
  public:
    void phase(const std::string& name) override { calls.push_back(name); }
    void progress(const wheel::WheelProgress&) override { calls.push_back("progress"); }
    void phasesEnded() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

wheel::WheelSearchResult keepsTheGivenLines(wheel::WheelTask, const wheel::WheelShape& shape,
                                            const std::vector<std::int32_t>& given,
                                            const wheel::SearchSettings&) {
    wheel::WheelSearchResult result;
    result.lines = given;
    result.lineCount = static_cast<std::int64_t>(given.size()) / shape.lineSize;
    result.holes = 24;  // the search knows its wheel is not done
    return result;
}

wheel::WheelSearchResult refusesItsMemory(wheel::WheelTask, const wheel::WheelShape&,
                                          const std::vector<std::int32_t>&,
                                          const wheel::SearchSettings&) {
    throw std::bad_alloc();
}

TEST(WheelFlow, EveryStopLeavesTheOlderWheelAndNoOtherFile) {
    const TempFile three("1,1,2,3\r\n2,4,5,6\r\n3,7,8,9\r\n");
    const TempFile none("no line here\r\n");
    const OutputFolder folder;
    const std::string out = folder.file("wheel.txt");
    const std::string missing = folder.file("missing.txt");
    struct Case {
        const char* name;
        std::function<void(WheelRequest&)> change;
        wheel::WheelSearcher searcher;
        WheelStop stop;
        const char* sentence;  // how it starts; "" for none at all
    };
    const Case cases[] = {
        {"T above K", [](WheelRequest& r) { r.hits = r.drawn = 4; }, wheel::searchWheel,
         WheelStop::wrongRequest, "the guarantee 4 if 4 cannot be met: a line of the 3/9 game"},
        {"a number above the pool",
         [](WheelRequest& r) {
             r.numbers = {5, 10};
         },
         wheel::searchWheel, WheelStop::wrongRequest, "--numbers names 10, but the 3/9 game's"},
        {"the output over the file read", [&](WheelRequest& r) { r.out = r.file; },
         wheel::searchWheel, WheelStop::wrongRequest, "cannot write the wheel"},
        {"no such file", [&](WheelRequest& r) { r.file = missing; }, wheel::searchWheel,
         WheelStop::readFailed, ""},
        {"no valid line", [&](WheelRequest& r) { r.file = none.path(); }, wheel::searchWheel,
         WheelStop::wrongRequest, "\""},
        {"M above the wheel's numbers", [](WheelRequest& r) { r.drawn = 10; }, wheel::searchWheel,
         WheelStop::wrongRequest, "the guarantee 2 if 10 cannot be met"},
        {"no wheel in the time", [](WheelRequest&) {}, keepsTheGivenLines, WheelStop::outOfTime,
         "no wheel holding 2 if 2 was found in the time given (--seconds 0.2)"},
        {"a wheel the judge refuses", [](WheelRequest&) {}, losesALine, WheelStop::judgeRefused,
         "refused to write the wheel found: "},
        {"memory refused", [](WheelRequest&) {}, refusesItsMemory, WheelStop::memoryRefused,
         "the memory for the judging of a wheel over 9 numbers cannot be had; no wheel was "
         "written."},
    };
    const AnyGame game(threeOfNine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(out, std::ios::binary) << olderWheel;
        AnyGameAnalysisStore store(game);
        WheelRequest request = fillTwoIfTwo(three.path(), out);
        c.change(request);
        RecordedPhases phases;
        const WheelRun run = runWheelFlow(game.game(), request, store, &phases, c.searcher);
        EXPECT_EQ(run.stop, c.stop);
        EXPECT_FALSE(run.found());
        if (*c.sentence == '\0') {
            EXPECT_EQ(run.sentence, "");
        } else {
            EXPECT_EQ(run.sentence.rfind(c.sentence, 0), 0u) << run.sentence;
            EXPECT_TRUE(run.sentence.ends_with(".")) << run.sentence;
        }
        if (!phases.calls.empty()) {
            EXPECT_EQ(phases.calls.back(), "end") << "the phases shown are ended first";
        }
        EXPECT_EQ(fileContents(out), olderWheel);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});
    }

    // A file that cannot be read leaves the reader's account of it for the face's words.
    AnyGameAnalysisStore store(game);
    const WheelRun unread = runWheelFlow(game.game(), fillTwoIfTwo(missing, out), store, nullptr);
    EXPECT_EQ(unread.record.file, missing);
    EXPECT_FALSE(unread.record.read.opened);
    EXPECT_NE(unread.record.read.openFailure, "");
}

TEST(WheelFlow, TheWheelTakesItsPlaceOnlyWhenPlaced) {
    const TempFile three("1,1,2,3\r\n2,4,5,6\r\n3,7,8,9\r\n");
    const OutputFolder folder;
    const std::string out = folder.file("wheel.txt");
    std::ofstream(out, std::ios::binary) << olderWheel;
    const AnyGame game(threeOfNine());
    AnyGameAnalysisStore store(game);
    RecordedPhases phases;
    WheelRun run = runWheelFlow(game.game(), fillTwoIfTwo(three.path(), out), store, &phases);
    ASSERT_EQ(run.stop, WheelStop::ready) << run.sentence;
    EXPECT_EQ(run.sentence, "");
    const WheelRecord& record = run.record;
    EXPECT_EQ(record.file, three.path());
    EXPECT_EQ(record.linesBefore, 3);
    EXPECT_GE(record.linesAfter, 12);
    EXPECT_EQ(record.holesAfter, 0);
    EXPECT_EQ(record.numberCount, 9);
    ASSERT_EQ(record.passesAfter.size(), 2u);  // 3 and 2 drawn, every set of 1..9
    EXPECT_EQ(record.passesAfter[1].subsets, 36);
    EXPECT_EQ(record.passesAfter[1].holes, 0);
    // The run is done but the older wheel is still there, and the writing still shows.
    EXPECT_EQ(fileContents(out), olderWheel);
    ASSERT_FALSE(phases.calls.empty());
    EXPECT_EQ(phases.calls.back(), "writing " + std::to_string(record.linesAfter) + " lines");

    placeWheel(run, &phases);
    EXPECT_EQ(run.stop, WheelStop::placed) << run.sentence;
    EXPECT_EQ(phases.calls.back(), "end");
    const std::string written = fileContents(out);
    EXPECT_TRUE(written.starts_with("1,1,2,3\r\n2,4,5,6\r\n3,7,8,9\r\n")) << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), record.linesAfter);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});
}

#ifndef _WIN32  // a folder whose files are open cannot be removed there
TEST(WheelFlow, AWheelThatCannotTakeItsPlaceSaysWhy) {
    const TempFile three("1,1,2,3\r\n2,4,5,6\r\n3,7,8,9\r\n");
    const OutputFolder folder;
    const std::string out = folder.file("gone/wheel.txt");
    std::filesystem::create_directory(folder.file("gone"));
    const AnyGame game(threeOfNine());
    AnyGameAnalysisStore store(game);
    WheelRun run = runWheelFlow(game.game(), fillTwoIfTwo(three.path(), out), store, nullptr);
    ASSERT_EQ(run.stop, WheelStop::ready) << run.sentence;
    std::filesystem::remove_all(folder.file("gone"));
    placeWheel(run, nullptr);
    EXPECT_EQ(run.stop, WheelStop::outputLost);
    EXPECT_NE(run.sentence.find("wheel"), std::string::npos) << run.sentence;
    EXPECT_TRUE(folder.names().empty());
}
#endif

}  // namespace
}  // namespace sysproof
