// A wheel is judged before it is written: by the analysis engine where it takes the
// shape, and a search that breaks is refused, never written.

#include <gtest/gtest.h>

#include <vector>

#include "tests/wheel/wheel_brute_force.h"
#include "wheel/analysis_judge.h"
#include "wheel/checked_wheel.h"
#include "wheel/guarantee_check.h"

namespace sysproof::wheel {
namespace {

using testing::bruteForceHoles;
using testing::shapeOf;

SearchSettings quick() {
    SearchSettings settings;
    settings.seconds = 30;
    settings.movesPerChain = 20000;
    settings.threads = 1;
    return settings;
}

TEST(AnalysisJudgeTest, TheEngineCountsTheHolesTheBruteForceCounts) {
    struct Case {
        WheelShape shape;
        std::vector<std::int32_t> lines;
        bool byEngine;
    };
    WheelShape spread = shapeOf(9, 4, 2, 4);
    spread.numbers = {2, 5, 7, 11, 12, 20, 31, 33, 39};
    const std::vector<Case> cases = {
        {shapeOf(12, 6, 2, 6), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 7, 8, 9, 10}, true},
        {shapeOf(10, 5, 3, 4), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 3, 5, 7, 9}, true},
        {spread, {2, 5, 7, 11, 12, 20, 31, 33, 2, 7, 12, 39}, true},
        // M above K: the exact judge.
        {shapeOf(10, 3, 2, 4), {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        // A number outside the list: the exact judge, the number covering nothing.
        {shapeOf(8, 4, 2, 3), {1, 2, 3, 40, 4, 5, 6, 7}, false},
        // A line not strictly ascending: the exact judge, a repeat held once.
        {shapeOf(8, 4, 2, 3), {1, 2, 2, 3, 4, 5, 6, 7}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analysisJudges(c.shape, c.lines), c.byEngine);
        EXPECT_EQ(analysisHoles(c.shape, c.lines), bruteForceHoles(c.shape, c.lines));
    }
}

TEST(CheckedWheelTest, AWheelThatHoldsIsGivenToTheWriter) {
    const WheelShape shape = shapeOf(12, 6, 2, 6);
    const CheckedWheel built =
        searchCheckedWheel(WheelTask::build, shape, {}, quick(), analysisHoles);
    EXPECT_FALSE(built.refused()) << built.refusal;
    EXPECT_EQ(built.holesAfter, 0);
    EXPECT_EQ(built.holesBefore, 924);  // C(12, 6): without lines every draw is a hole
    const std::vector<std::int32_t> half(built.search.lines.begin(),
                                         built.search.lines.begin() + 6);
    const CheckedWheel filled =
        searchCheckedWheel(WheelTask::fill, shape, half, quick(), analysisHoles);
    EXPECT_FALSE(filled.refused()) << filled.refusal;
    EXPECT_GT(filled.holesBefore, 0);
}

// The real search with one fault each, as a broken search could have.
struct Fault {
    const char* name;
    WheelTask task;
    void (*breakIt)(WheelSearchResult&);
};

TEST(CheckedWheelTest, ABrokenSearchIsRefused) {
    const std::vector<Fault> faults = {
        {"drops its last line", WheelTask::build,
         [](WheelSearchResult& r) {
             r.lines.resize(r.lines.size() - 3);
             --r.lineCount;
         }},
        {"loses a given line", WheelTask::fill,
         [](WheelSearchResult& r) { r.lines[0] = r.lines[0] == 9 ? 8 : 9; }},
        {"reorders kept lines", WheelTask::trim,
         [](WheelSearchResult& r) {
             std::swap_ranges(r.lines.begin(), r.lines.begin() + 3, r.lines.begin() + 3);
         }},
        {"miscounts its lines", WheelTask::build, [](WheelSearchResult& r) { ++r.lineCount; }},
    };
    const WheelShape shape = shapeOf(9, 3, 2, 2);
    // Every pair of 1..9 in some line, twice over: trim has lines to drop.
    const std::vector<std::int32_t> given = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 4, 7, 2, 5,
                                             8, 3, 6, 9, 1, 5, 9, 2, 6, 7, 3, 4, 8, 1,
                                             6, 8, 2, 4, 9, 3, 5, 7, 1, 2, 3, 4, 5, 6};
    for (const Fault& fault : faults) {
        const WheelSearcher broken = [&](WheelTask task, const WheelShape& s,
                                         const std::vector<std::int32_t>& lines,
                                         const SearchSettings& settings) {
            WheelSearchResult result = searchWheel(task, s, lines, settings);
            fault.breakIt(result);
            return result;
        };
        const std::vector<std::int32_t> start =
            fault.task == WheelTask::fill ? std::vector<std::int32_t>{1, 2, 3} : given;
        const CheckedWheel checked =
            searchCheckedWheel(fault.task, shape, start, quick(), exactHoles, broken);
        EXPECT_TRUE(checked.refused()) << fault.name;
        const CheckedWheel sound = searchCheckedWheel(fault.task, shape, start, quick());
        EXPECT_FALSE(sound.refused()) << fault.name << ": " << sound.refusal;
    }
}

}  // namespace
}  // namespace sysproof::wheel
