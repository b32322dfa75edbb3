// A wheel is judged before it is written: by the analysis engine where it takes the
// shape, and a search that breaks is refused, never written.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/wheel/wheel_brute_force.h"
#include "verify/pass_threads.h"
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

std::int64_t oneThreadJudge(const WheelShape& shape, const std::vector<std::int32_t>& lines) {
    return analysisHoles(shape, lines, 1);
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
        for (const int threads : {1, 3}) {
            EXPECT_EQ(analysisHoles(c.shape, c.lines, threads), bruteForceHoles(c.shape, c.lines));
        }
    }
}

// The threads of this process now, as Linux lists them; 0 elsewhere.
int threadsNow() {
#ifdef __linux__
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator{}));
#else
    return 0;
#endif
}

// However many cores "every core" is, the judge starts no more threads than it is given.
TEST(AnalysisJudgeTest, WorksOnTheThreadsItIsGiven) {
    if (threadsNow() == 0) {
        GTEST_SKIP() << "the threads are counted in /proc";
    }
    const int everyCore = everyCoreCount();
    setEveryCoreCount(8);
    // 3,838,380 draws: work for 8 threads and more.
    const WheelShape shape = shapeOf(40, 6, 3, 6);
    std::vector<std::int32_t> lines;
    for (int line = 0; line < 40; ++line) {
        for (int i = 0; i < 6; ++i) {
            lines.push_back(1 + (line + 7 * i) % 40);
        }
        std::sort(lines.end() - 6, lines.end());
    }
    std::int64_t firstHoles = -1;
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads given");
        std::atomic<bool> judged{false};
        std::atomic<int> most{0};
        std::thread watcher([&] {
            while (!judged.load()) {
                most.store(std::max(most.load(), threadsNow()));
            }
        });
        const int before = threadsNow();  // this one, the watcher and any of the suite's
        const std::int64_t holes = analysisHoles(shape, lines, threads);
        judged.store(true);
        watcher.join();
        EXPECT_LE(most.load() - before, threads);
        EXPECT_EQ(analysisJudgeThreads(shape, lines, threads), threads);
        EXPECT_TRUE(firstHoles < 0 || holes == firstHoles) << holes << " against " << firstHoles;
        firstHoles = holes;
    }
    setEveryCoreCount(everyCore);
}

TEST(CheckedWheelTest, AWheelThatHoldsIsGivenToTheWriter) {
    const WheelShape shape = shapeOf(12, 6, 2, 6);
    const CheckedWheel built =
        searchCheckedWheel(WheelTask::build, shape, {}, quick(), oneThreadJudge);
    EXPECT_FALSE(built.refused()) << built.refusal;
    EXPECT_EQ(built.holesAfter, 0);
    EXPECT_EQ(built.holesBefore, 924);  // C(12, 6): without lines every draw is a hole
    const std::vector<std::int32_t> half(built.search.lines.begin(),
                                         built.search.lines.begin() + 6);
    const CheckedWheel filled =
        searchCheckedWheel(WheelTask::fill, shape, half, quick(), oneThreadJudge);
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
