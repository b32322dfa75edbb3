// The search's wheels judged by a brute force: they hold, fill keeps what it was given,
// trim keeps the order, the same seed gives the same wheel; and the exact judge and the
// lower bounds the reports print.

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <vector>

#include "tests/wheel/wheel_brute_force.h"
#include "wheel/analysis_judge.h"
#include "wheel/guarantee_check.h"
#include "wheel/lower_bound.h"
#include "wheel/wheel_search.h"

namespace sysproof::wheel {
namespace {

using testing::bruteForceHoles;
using testing::shapeOf;

// Settings under which a run repeats: a fixed seed, one thread, and a limit in moves instead of
// time.
SearchSettings quick(std::int64_t moves = 20000) {
    SearchSettings settings;
    settings.seconds = 30;  // the move limit ends the search first
    settings.movesPerChain = moves;
    settings.seed = 5;
    settings.threads = 1;
    return settings;
}

// The guarantee is hits if drawn: each draw of that many numbers must share at least hits with
// some line.
struct BuildCase {
    int numbers, lineSize, hits, drawn;
    std::int64_t atMost;  // lines a working search finds within the moves
};

class BuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildTest, BuildsAWheelThatHoldsNoSmallerThanTheBound) {
    const BuildCase c = GetParam();
    // The list starts at 3, so a result that held positions instead of the shape's own numbers
    // would fail the checks below.
    const WheelShape shape = shapeOf(c.numbers, c.lineSize, c.hits, c.drawn, 3);
    const WheelSearchResult result = searchWheel(WheelTask::build, shape, {}, quick());
    // The walk over the lines below steps by lineSize, so the flat list must hold whole lines
    // only.
    ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(result.lineCount * c.lineSize));
    EXPECT_EQ(bruteForceHoles(shape, result.lines), 0);
    EXPECT_EQ(result.holes, 0);
    // Together these hold the result between what no wheel can beat and what a working search
    // reaches.
    EXPECT_GE(result.lineCount, result.lowerBound);
    EXPECT_LE(result.lineCount, c.atMost);
    for (std::size_t at = 0; at < result.lines.size(); at += static_cast<std::size_t>(c.lineSize)) {
        EXPECT_TRUE(
            std::is_sorted(result.lines.begin() + static_cast<std::ptrdiff_t>(at),
                           result.lines.begin() + static_cast<std::ptrdiff_t>(at) + c.lineSize));
        EXPECT_GE(result.lines[at], 3);
    }
}

// Some limits leave no slack. Over 7 and 9 numbers there are 21 and 36 pairs, three to a line, so
// 7 and 12 lines are the least possible; with 3 if 3 in lines of three, each of the C(8, 3) = 56
// triples needs its own line. Others are looser: 120 triples at four a line need at least 30, and
// 36 are allowed.
INSTANTIATE_TEST_SUITE_P(Shapes, BuildTest,
                         ::testing::Values(BuildCase{7, 3, 2, 2, 7}, BuildCase{9, 3, 2, 2, 12},
                                           BuildCase{10, 4, 3, 3, 36}, BuildCase{12, 4, 2, 3, 8},
                                           BuildCase{15, 5, 2, 4, 10}, BuildCase{10, 3, 1, 2, 6},
                                           BuildCase{8, 3, 3, 3, 56}));

// The Fano plane: seven lines of three, every pair in exactly one.
const std::vector<std::int32_t> fano = {1, 2, 3, 1, 4, 5, 1, 6, 7, 2, 4,
                                        6, 2, 5, 7, 3, 4, 7, 3, 5, 6};

TEST(WheelFillTest, KeepsEveryGivenLineFirstAndCloses) {
    const WheelShape shape = shapeOf(9, 3, 2, 2);
    // Part of a design, and a line over numbers the search does not use.
    const std::vector<std::int32_t> given = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 4, 7};
    const WheelSearchResult result = searchWheel(WheelTask::fill, shape, given, quick());
    // Checked first, because std::equal reads as many numbers from the result as were given.
    ASSERT_GE(result.lines.size(), given.size());
    EXPECT_TRUE(std::equal(given.begin(), given.end(), result.lines.begin()));
    EXPECT_EQ(bruteForceHoles(shape, result.lines), 0);
    // The 36 pairs need at least 12 lines of three, and the four given lines share no pair. One
    // line more is allowed.
    EXPECT_LE(result.lineCount, 12 + 1);

    // Kept lines with numbers outside the list: only their numbers inside count.
    WheelShape seven = shapeOf(7, 3, 2, 2);
    // Only the pairs {1, 2} and {4, 5} are covered by these. The lines must still come back with
    // 30 and 31 in them.
    const std::vector<std::int32_t> outside = {1, 2, 30, 4, 5, 31};
    const WheelSearchResult filled = searchWheel(WheelTask::fill, seven, outside, quick());
    EXPECT_TRUE(std::equal(outside.begin(), outside.end(), filled.lines.begin()));
    EXPECT_EQ(bruteForceHoles(seven, filled.lines), 0);
}

TEST(WheelFillTest, ManyDrawsAreFilledWithNoMoreThanABuild) {
    // 5 million draws: the lines of a wheel of groups after the given ones, judged here
    // by the analysis engine.
    const WheelShape shape = shapeOf(42, 6, 2, 6);
    const std::vector<std::int32_t> given = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    SearchSettings settings = quick();
    // The work of one second, the clock far beyond it: on a busy machine the given
    // lines' count alone may take the second.
    settings.workPerChain = static_cast<std::int64_t>(workPerSecond);
    const WheelSearchResult built = searchWheel(WheelTask::build, shape, {}, settings);
    const WheelSearchResult filled = searchWheel(WheelTask::fill, shape, given, settings);
    EXPECT_TRUE(std::equal(given.begin(), given.end(), filled.lines.begin()));
    EXPECT_EQ(analysisHoles(shape, filled.lines, 1), 0);
    EXPECT_EQ(filled.holes, 0);
    EXPECT_LE(filled.lineCount - 2, built.lineCount);
    EXPECT_EQ(analysisHoles(shape, built.lines, 1), 0);

    // Given part of the wheel a build finds, a fill adds only the rest of it.
    const std::vector<std::int32_t> part(built.lines.begin(), built.lines.begin() + 6 * 5);
    const WheelSearchResult rest = searchWheel(WheelTask::fill, shape, part, settings);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), rest.lines.begin()));
    EXPECT_EQ(rest.lineCount, built.lineCount);
    EXPECT_EQ(checkGuarantee(shape, rest.lines).holes, 0);
}

TEST(WheelFillTest, AGivenLineWithARepeatedNumberCountsItOnce) {
    const WheelShape shape = shapeOf(7, 3, 2, 2);
    // {7, 7, 7} covers no pair and {6, 7, 7} only the pair {6, 7}. A repeat taken for a pair of
    // its own would make the counts wrong, and the given lines must come back as written.
    const std::vector<std::int32_t> given = {7, 7, 7, 6, 7, 7};
    const WheelSearchResult result = searchWheel(WheelTask::fill, shape, given, quick());
    EXPECT_TRUE(std::equal(given.begin(), given.end(), result.lines.begin()));
    EXPECT_EQ(checkGuarantee(shape, result.lines).holes, 0);
}

TEST(WheelFillTest, AWheelThatHoldsGetsNothing) {
    const WheelShape shape = shapeOf(7, 3, 2, 2);
    const WheelSearchResult result = searchWheel(WheelTask::fill, shape, fano, quick());
    // Equal as a whole: neither a line added nor the order changed.
    EXPECT_EQ(result.lines, fano);
}

TEST(WheelTrimTest, TwoCopiesOfADesignGiveBackTheDesign) {
    const WheelShape shape = shapeOf(7, 3, 2, 2);
    std::vector<std::int32_t> doubled = fano;
    doubled.insert(doubled.end(), fano.begin(), fano.end());
    const WheelSearchResult result = searchWheel(WheelTask::trim, shape, doubled, quick());
    // Each line covers three of the 21 pairs, so seven is the least that can hold. The trim has to
    // drop one of each two equal lines.
    EXPECT_EQ(result.lineCount, 7);
    EXPECT_EQ(bruteForceHoles(shape, result.lines), 0);
}

// Lines kept in their order: the result is a subsequence of the file's lines.
bool keepsOrder(const std::vector<std::int32_t>& given, const std::vector<std::int32_t>& kept,
                int k) {
    // Never moves back, which is what makes this a test of order. Each kept line takes its
    // earliest match, leaving as many given lines as possible for the rest. For given A, B, A, C,
    // the kept lines A, C are found, but C, A are not.
    std::size_t from = 0;
    for (std::size_t at = 0; at < kept.size(); at += static_cast<std::size_t>(k)) {
        bool found = false;
        // The step also runs after a match, so a given line is used once: a line kept twice must
        // have been given twice.
        for (; from + static_cast<std::size_t>(k) <= given.size() && !found;
             from += static_cast<std::size_t>(k)) {
            found = std::equal(kept.begin() + static_cast<std::ptrdiff_t>(at),
                               kept.begin() + static_cast<std::ptrdiff_t>(at) + k,
                               given.begin() + static_cast<std::ptrdiff_t>(from));
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

TEST(WheelTrimTest, KeepsTheOrderAndTheGuaranteeOfAFullWheel) {
    // Every line of 4 of 9 numbers holds 2 if 3; few are needed.
    const WheelShape shape = shapeOf(9, 4, 2, 3);
    // The condition on the sum leaves 42 of the 126 possible lines, still enough to hold the
    // guarantee.
    std::vector<std::int32_t> all;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c)
                for (int d = c + 1; d <= 9; ++d)
                    if ((a + b + c + d) % 3 == 0) {
                        all.insert(all.end(), {a, b, c, d});
                    }
    // Trim is judged by holes staying at 0, which means something only if it starts from 0.
    ASSERT_EQ(bruteForceHoles(shape, all), 0);
    const WheelSearchResult result = searchWheel(WheelTask::trim, shape, all, quick(2000));
    EXPECT_EQ(bruteForceHoles(shape, result.lines), 0);
    EXPECT_TRUE(keepsOrder(all, result.lines, 4));
    // Whole-number division: 42 / 4 is 10, so at most 9 lines may remain.
    EXPECT_LT(result.lineCount, static_cast<std::int64_t>(all.size() / 4) / 4);
}

// A trim must leave the count of holes as it was, even where that count is not 0.
TEST(WheelTrimTest, AWheelWithHolesOpensNoNewOnes) {
    const WheelShape shape = shapeOf(8, 3, 2, 2);
    std::vector<std::int32_t> given = fano;  // number 8 in no line: 7 pairs open
    given.insert(given.end(), {1, 2, 4, 2, 3, 5});
    // These are the pairs of 8 with each of 1..7. The two lines added to the plane cover only
    // pairs that it already covers.
    const std::int64_t before = bruteForceHoles(shape, given);
    const WheelSearchResult result = searchWheel(WheelTask::trim, shape, given, quick());
    EXPECT_EQ(bruteForceHoles(shape, result.lines), before);
    EXPECT_TRUE(keepsOrder(given, result.lines, 3));
    // Each line of the plane still has a pair that no other line holds, such as {1, 3} in the
    // first, so only the two added lines can go.
    EXPECT_EQ(result.lineCount, 7);
}

// With three chains the choice of the winner must not depend on which thread ends first. The limit
// of 5000 moves matters here, since a stop by the clock could differ between runs.
TEST(WheelSearchTest, TheSameSeedAndThreadsGiveTheSameWheel) {
    const WheelShape shape = shapeOf(13, 4, 2, 3);
    SearchSettings settings = quick(5000);
    settings.threads = 3;
    const WheelSearchResult first = searchWheel(WheelTask::build, shape, {}, settings);
    const WheelSearchResult second = searchWheel(WheelTask::build, shape, {}, settings);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.chains, 3);
    settings.seed = 6;
    const WheelSearchResult other = searchWheel(WheelTask::build, shape, {}, settings);
    // Only the guarantee is checked for the other seed, as two seeds may well lead to the same
    // wheel.
    EXPECT_EQ(bruteForceHoles(shape, other.lines), 0);
}

TEST(WheelSearchTest, TheWorkEndsTheSearchTheSameWayTheClockOnlyWhenItCutsIn) {
    // No chain reaches the bound of this shape: each runs until its work is done.
    const WheelShape shape = shapeOf(14, 5, 3, 3);
    SearchSettings settings;
    settings.seconds = 120;
    settings.workPerChain = 300000;
    settings.threads = 3;
    settings.seed = 9;
    const WheelSearchResult first = searchWheel(WheelTask::build, shape, {}, settings);
    const WheelSearchResult second = searchWheel(WheelTask::build, shape, {}, settings);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.candidatesScored, second.candidatesScored);
    EXPECT_FALSE(first.timeRanOut);
    EXPECT_GT(first.lineCount, first.lowerBound);
    EXPECT_EQ(bruteForceHoles(shape, first.lines), 0);

    // Work without end: the clock stops it, and says so.
    settings.seconds = 0.5;  // room for a first wheel on a busy machine
    settings.workPerChain = std::int64_t{1} << 50;
    const WheelSearchResult cut = searchWheel(WheelTask::build, shape, {}, settings);
    EXPECT_TRUE(cut.timeRanOut);
    EXPECT_EQ(bruteForceHoles(shape, cut.lines), 0);
}

// A run whose reading took all its time: the clock is already past when the search
// starts, so no chain has a wheel that holds and the result says so, where the same
// work with time left gives one. No clock is read against a bound here.
TEST(WheelSearchTest, TheRunsDeadlineEndsTheSearchBeforeItsOwnSeconds) {
    const WheelShape shape = shapeOf(14, 5, 3, 3);
    SearchSettings settings;
    settings.seconds = 120;
    settings.workPerChain = 300000;
    settings.threads = 2;
    const WheelSearchResult whole = searchWheel(WheelTask::build, shape, {}, settings);
    EXPECT_FALSE(whole.timeRanOut);
    EXPECT_EQ(whole.holes, 0);
    EXPECT_EQ(bruteForceHoles(shape, whole.lines), 0);

    settings.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (const WheelTask task : {WheelTask::build, WheelTask::fill}) {
        const WheelSearchResult cut = searchWheel(task, shape, {}, settings);
        EXPECT_TRUE(cut.timeRanOut);
        EXPECT_GT(cut.holes, 0);
        EXPECT_GT(bruteForceHoles(shape, cut.lines), 0);
    }
}

TEST(WheelTrimTest, OutOfWorkBeforeItsCountsGivesTheWheelBackUnchanged) {
    const WheelShape shape = shapeOf(7, 3, 2, 3);
    std::vector<std::int32_t> doubled = fano;
    doubled.insert(doubled.end(), fano.begin(), fano.end());
    SearchSettings settings = quick();
    // The shape has C(7, 3) = 35 draws, so a single unit of work cannot cover them.
    settings.workPerChain = 1;  // less than one pass over the draws
    const WheelSearchResult unchanged = searchWheel(WheelTask::trim, shape, doubled, settings);
    // Without the counts the trim cannot tell which lines are spare, so it has to keep all 14 and
    // say so through countsUnbuilt, not as a lack of time.
    EXPECT_EQ(unchanged.lines, doubled);
    EXPECT_EQ(unchanged.lineCount, 14);
    EXPECT_TRUE(unchanged.countsUnbuilt);
    EXPECT_FALSE(unchanged.timeRanOut);

    // Zero sets no work limit: the counts get built and lines are dropped, up to the move limit.
    settings.workPerChain = 0;
    const WheelSearchResult trimmed = searchWheel(WheelTask::trim, shape, doubled, settings);
    EXPECT_FALSE(trimmed.countsUnbuilt);
    // At most seven, not exactly: the plane covers every pair, which is more than 2 if 3 asks for.
    EXPECT_LE(trimmed.lineCount, 7);
    EXPECT_EQ(bruteForceHoles(shape, trimmed.lines), 0);
}

TEST(WheelSearchTest, ReportsProgressOnTheCallingThread) {
    const WheelShape shape = shapeOf(12, 4, 3, 3);
    SearchSettings settings = quick(200000);
    settings.seconds = 0.3;
    int calls = 0;
    std::int64_t lastBest = 0;
    // The callback changes locals of the test without a lock, which is sound only because it runs
    // on the thread that called searchWheel.
    settings.progress = [&](const WheelProgress& progress) {
        ++calls;
        lastBest = progress.bestLines;
    };
    const WheelSearchResult result = searchWheel(WheelTask::build, shape, {}, settings);
    EXPECT_GT(calls, 0);
    // The best may still improve after the last report, so the final count can be smaller than the
    // reported one, never larger.
    EXPECT_GE(lastBest, result.lineCount);
    EXPECT_EQ(bruteForceHoles(shape, result.lines), 0);
}

// Runs the exact judge over shapes with and without holes, comparing its count with the brute
// force and checking the short list of holes it returns.
TEST(GuaranteeCheckTest, AgreesWithTheBruteForceAndListsHolesInOrder) {
    struct Case {
        WheelShape shape;
        std::vector<std::int32_t> lines;
    };
    // In the case over 5..10 the lines cover just {5, 6} and {5, 7}, leaving 13 of 15 pairs open.
    // In the last case they cover {5, 6}, {1, 2}, {1, 3} and {2, 3}, leaving 11.
    const std::vector<Case> cases = {
        {shapeOf(7, 3, 2, 2), fano},
        {shapeOf(8, 3, 2, 2), fano},
        {shapeOf(8, 3, 2, 3), {1, 2, 3, 4, 5, 6}},
        {shapeOf(10, 4, 3, 5), {1, 2, 3, 4, 2, 5, 7, 9, 6, 7, 8, 10, 1, 3, 8, 9}},
        // Numbers of the lines outside the list count for nothing, a repeat once.
        {shapeOf(6, 3, 2, 2, 5), {1, 5, 6, 5, 7, 40}},
        {shapeOf(6, 3, 2, 2), {6, 6, 6, 5, 6, 6, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        // The 3 limits how many holes are listed, not how many are counted.
        const GuaranteeCheck check = checkGuarantee(c.shape, c.lines, 3);
        EXPECT_EQ(check.holes, bruteForceHoles(c.shape, c.lines));
        EXPECT_EQ(check.holds(), check.holes == 0);
        EXPECT_EQ(check.firstHoles.size(),
                  static_cast<std::size_t>(std::min<std::int64_t>(3, check.holes)));
        // The holes are compared as vectors, number by number from the left.
        EXPECT_TRUE(std::is_sorted(check.firstHoles.begin(), check.firstHoles.end()));
    }
    const GuaranteeCheck open = checkGuarantee(shapeOf(8, 3, 2, 2), fano);
    ASSERT_EQ(open.holes, 7);
    // Number 8 is in no line, so the holes are {1, 8} to {7, 8} and the smallest comes first.
    EXPECT_EQ(open.firstHoles.front(), (std::vector<std::int32_t>{1, 8}));
}

TEST(LowerBoundTest, KnownBounds) {
    struct Case {
        int v, k, t, m;
        std::int64_t bound;
    };
    // Where T equals M the values follow from counting. Each of 9 numbers must meet 8 others, two
    // to a line, so it is in at least 4 lines, and 9 * 4 / 3 = 12. The last row expects 1, a bound
    // that is true but tells little.
    for (const Case& c : std::vector<Case>{{9, 3, 2, 2, 12},
                                           {13, 4, 2, 2, 13},
                                           {21, 5, 2, 2, 21},
                                           {12, 6, 5, 5, 132},
                                           {22, 6, 3, 3, 77},
                                           {31, 6, 2, 2, 31},
                                           {59, 6, 2, 6, 22},
                                           {10, 3, 2, 3, 7},
                                           {20, 6, 3, 4, 1}}) {
        EXPECT_EQ(lowerBound(c.v, c.k, Guarantee{c.t, c.m}), c.bound)
            << c.t << " if " << c.m << " over " << c.v;
    }
}

// An empty sentence means that the shape is accepted. A refusal must be a sentence ending in a
// full stop.
TEST(ShapeRefusalTest, OneSentenceForWhatCannotBeSearched) {
    struct Case {
        WheelShape shape;
        bool refused;
    };
    WheelShape unsorted = shapeOf(8, 3, 2, 2);
    // The list becomes 2, 1, 3 and so on: the right numbers, refused for their order alone.
    std::swap(unsorted.numbers[0], unsorted.numbers[1]);
    // Several cases stand at a limit: 90 numbers can be accepted while 91 are not, and lines of 2
    // or 8 numbers are refused. The others ask for something impossible, such as drawing 6 of 5
    // numbers, filling a line of 3 from 2 numbers, or a guarantee of 0 hits.
    const std::vector<Case> cases = {
        {shapeOf(59, 6, 2, 6), false}, {shapeOf(90, 7, 7, 7), true},  // too much memory
        {shapeOf(9, 3, 4, 4), true},                                  // T above K
        {shapeOf(9, 3, 3, 2), true},                                  // T above M
        {shapeOf(9, 2, 2, 2), true},   {shapeOf(9, 8, 2, 2), true},   {shapeOf(5, 3, 2, 6), true},
        {shapeOf(91, 6, 2, 2), true},  {shapeOf(2, 3, 1, 1), true},   {unsorted, true},
        {shapeOf(9, 3, 0, 2), true},   {shapeOf(90, 6, 3, 6), false},
    };
    for (const Case& c : cases) {
        const std::string sentence = shapeRefusal(c.shape);
        EXPECT_EQ(!sentence.empty(), c.refused) << sentence;
        if (c.refused) {
            EXPECT_EQ(sentence.back(), '.');
        }
    }
}

}  // namespace
}  // namespace sysproof::wheel
