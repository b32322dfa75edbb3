#include "ui/estimate_label.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/any_game.h"
#include "core/binomial.h"
#include "session/any_game_session.h"
#include "tests/support/games.h"
#include "tests/support/recording_window.h"
#include "ui/digit_mask.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

using testing_support::RecordingWindow;

struct EstimateRow {
    std::string_view game;
    WorkEstimate (*compute)(std::int32_t, std::int32_t);
    std::array<double, 3> rates;
    std::int32_t lineCount;
    std::int32_t highest;
    std::array<double, 3> passChecks;
    std::string_view text;
};

TEST(WorkEstimate, RowsOfBothGames) {
    constexpr auto rates7 = Lotto7of39::estimateRates;
    constexpr auto rates6 = Lotto6of60::estimateRates;
    const EstimateRow rows[] = {
        {"7/39",
         &computeWorkEstimate<Lotto7of39>,
         rates7,
         1,
         7,
         {1, 7, 21},
         "Number of checks:29  in about (0+0+0)=0 seconds"},
        {"6/60",
         &computeWorkEstimate<Lotto6of60>,
         rates6,
         1,
         6,
         {1, 6, 15},
         "Number of checks:22  in about (0+0+0)=0 seconds"},
        {"7/39",
         &computeWorkEstimate<Lotto7of39>,
         rates7,
         2,
         8,
         {16, 56, 112},
         "Number of checks:184  in about (0+0+0)=0 seconds"},
        {"6/60",
         &computeWorkEstimate<Lotto6of60>,
         rates6,
         2,
         8,
         {56, 112, 140},
         "Number of checks:308  in about (0+0+0)=0 seconds"},
        // Three estimates under half a second each whose sum is above one half.
        {"7/39",
         &computeWorkEstimate<Lotto7of39>,
         rates7,
         10000,
         11,
         {3300000, 4620000, 4620000},
         "Number of checks:12540000  in about (0+0+0)=1 seconds"},
        {"6/60",
         &computeWorkEstimate<Lotto6of60>,
         rates6,
         10000,
         11,
         {4620000, 4620000, 3300000},
         "Number of checks:12540000  in about (0+0+0)=1 seconds"},
        // The seconds add up to 448.5 plus a little that only extended precision keeps;
        // a sum in doubles lands on 448.5 exactly and shows 448.
        {"6/60",
         &computeWorkEstimate<Lotto6of60>,
         rates6,
         24000,
         26,
         {5525520000, 1578720000, 358800000},
         "Number of checks:7463040000  in about (335+96+18)=449 seconds"},
    };
    for (const EstimateRow& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " lines " + std::to_string(row.lineCount) + " T " +
                     std::to_string(row.highest));
        const WorkEstimate estimate = row.compute(row.lineCount, row.highest);
        for (std::size_t pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(estimate.passChecks[pass], row.passChecks[pass]) << pass;
            EXPECT_EQ(estimate.passSeconds[pass], row.passChecks[pass] / row.rates[pass]) << pass;
        }
        EXPECT_EQ(estimate.totalChecks, row.passChecks[0] + row.passChecks[1] + row.passChecks[2]);
        EXPECT_EQ(formatWorkEstimate(estimate), row.text);
    }
}

TEST(WorkEstimate, TotalSecondsIsTheExtendedSumInItsOrder) {
    const WorkEstimate estimate = computeWorkEstimate<Lotto6of60>(24000, 26);
    const auto& s = estimate.passSeconds;
    EXPECT_EQ(estimate.totalSeconds, (static_cast<long double>(s[1]) + s[0]) + s[2]);
    const double doubleSum = (s[1] + s[0]) + s[2];
    ASSERT_EQ(doubleSum, 448.5) << "the fixture relies on a double sum landing on the tie";
    EXPECT_EQ(formatMasked(estimate.totalSeconds, masks::estimateSeconds), "449");
}

TEST(FormatWorkEstimate, SecondsRoundHalfToEvenAndTheSumIsRoundedOnce) {
    struct Case {
        std::array<double, 3> seconds;
        std::string_view text;
    };
    const Case cases[] = {
        {{10.5, 0.5, 15.48}, "Number of checks:184  in about (10+0+15)=26 seconds"},
        {{0.4, 0.4, 0.4}, "Number of checks:184  in about (0+0+0)=1 seconds"},
        {{11.5, 2.5, 0.0}, "Number of checks:184  in about (12+2+0)=14 seconds"},
    };
    for (const Case& c : cases) {
        WorkEstimate estimate;
        estimate.totalChecks = 184;
        std::copy(c.seconds.begin(), c.seconds.end(), estimate.passSeconds.begin());
        estimate.totalSeconds = (static_cast<long double>(c.seconds[1]) + c.seconds[0]) +
                                static_cast<long double>(c.seconds[2]);
        EXPECT_EQ(formatWorkEstimate(estimate), c.text);
    }
}

template <class P>
class WorkEstimateGame : public ::testing::Test {};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(WorkEstimateGame, Games);

TYPED_TEST(WorkEstimateGame, ChecksAreLinesTimesBinomialForEveryHighestNumber) {
    using P = TypeParam;
    for (int highest = P::pickSize; highest <= P::poolSize; ++highest) {
        const WorkEstimate estimate = computeWorkEstimate<P>(3, highest);
        for (std::size_t pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(estimate.passChecks[pass],
                      static_cast<double>(3 * binomial(highest, P::passSizes[pass])))
                << "T " << highest << " pass " << pass;
        }
    }
}

TYPED_TEST(WorkEstimateGame, FullStoreOverTheWholePoolIsExact) {
    using P = TypeParam;
    const WorkEstimate estimate = computeWorkEstimate<P>(P::storeCapacity, P::poolSize);
    std::int64_t total = 0;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const std::int64_t checks =
            std::int64_t{P::storeCapacity} * binomial(P::poolSize, P::passSizes[pass]);
        ASSERT_LT(checks, std::int64_t{1} << 53);
        EXPECT_EQ(estimate.passChecks[pass], static_cast<double>(checks)) << pass;
        total += checks;
    }
    EXPECT_EQ(estimate.totalChecks, static_cast<double>(total));
    const std::string text = formatWorkEstimate(estimate);
    const std::string expectedStart = "Number of checks:" + std::to_string(total) + "  in about (";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart) << text;
}

TYPED_TEST(WorkEstimateGame, ShowEnablesThenWritesOrEmptiesThenDisables) {
    using P = TypeParam;
    CheckRecord record;
    record.lineCount = 1;
    record.highestNumber = P::pickSize;
    record.estimate = computeWorkEstimate<P>(1, P::pickSize);
    RecordingWindow window;

    showWorkEstimate(record, window);
    const std::string loaded = "text 1084 [" + formatWorkEstimate(record.estimate) + "]";
    EXPECT_EQ(window.calls, (std::vector<std::string>{"control 1028 on", loaded}));

    // A later read without a valid line takes the button back.
    record = CheckRecord{};
    window.calls.clear();
    showWorkEstimate(record, window);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"text 1084 []", "control 1028 off"}));
}

}  // namespace
}  // namespace sysproof

namespace sysproof {
namespace {

const EngineOptions referenceEngine{EngineKind::Reference, 0, nullptr};

EngineOptions fastEngine(int threads) {
    return EngineOptions{EngineKind::Fast, threads, nullptr};
}

// The literal engine keeps the profile's rates to the bit, whatever threads are asked for.
TYPED_TEST(WorkEstimateGame, ReferenceEngineKeepsTheProfileRates) {
    using P = TypeParam;
    for (const std::int32_t lines : {1, 1000, 2000000}) {
        const WorkEstimate plain = computeWorkEstimate<P>(lines, P::poolSize);
        for (const int threads : {0, 1, 7}) {
            EngineOptions options = referenceEngine;
            options.threads = threads;
            const WorkEstimate chosen = computeWorkEstimate<P>(lines, P::poolSize, options);
            EXPECT_EQ(chosen.passSeconds, plain.passSeconds) << lines;
            EXPECT_EQ(chosen.totalSeconds, plain.totalSeconds) << lines;
            EXPECT_EQ(chosen.passChecks, plain.passChecks) << lines;
        }
    }
}

// The fast engine's seconds: the checks stay the literal count, the seconds sum in
// their order, and they grow with the lines and shrink (or stay) with the threads.
TYPED_TEST(WorkEstimateGame, FastSecondsFollowLinesAndThreads) {
    using P = TypeParam;
    const WorkEstimate few = computeWorkEstimate<P>(1000, P::poolSize, fastEngine(1));
    const WorkEstimate many = computeWorkEstimate<P>(1000000, P::poolSize, fastEngine(1));
    const WorkEstimate shared = computeWorkEstimate<P>(1000000, P::poolSize, fastEngine(0));
    EXPECT_EQ(many.passChecks, computeWorkEstimate<P>(1000000, P::poolSize).passChecks);
    EXPECT_EQ(many.totalSeconds, totalOf(many.passSeconds));
    for (std::size_t pass = 0; pass < 3; ++pass) {
        EXPECT_GT(few.passSeconds[pass], 0) << pass;
        EXPECT_LT(few.passSeconds[pass], many.passSeconds[pass]) << pass;
        EXPECT_LE(shared.passSeconds[pass], many.passSeconds[pass]) << pass;
    }
}

// Threads the pass would not start, or cores the machine lacks, shorten nothing: a
// 7/39 pass over 5 of 1..39 starts one thread whatever is asked for.
TEST(FastWorkEstimate, CountsOnlyTheThreadsThePassRunsOn) {
    using P = Lotto7of39;
    const std::int32_t lines = 2000000;
    const std::size_t smallPass = 2;
    ASSERT_EQ(passThreads(64, binomial(P::poolSize, P::passSizes[smallPass])), 1);
    EXPECT_EQ(fastPassSeconds<P>(smallPass, lines, P::poolSize, 64),
              fastPassSeconds<P>(smallPass, lines, P::poolSize, 1));
    const int cores = resolveThreadCount(0);
    EXPECT_EQ(fastPassSeconds<P>(0, lines, P::poolSize, cores + 5),
              fastPassSeconds<P>(0, lines, P::poolSize, cores));
    if (cores > 1) {
        EXPECT_LT(fastPassSeconds<P>(0, lines, P::poolSize, 2),
                  fastPassSeconds<P>(0, lines, P::poolSize, 1));
    }
}

// The literal rates put 2,000,000 lines of 7/39 at 27 days; the fast engine takes
// seconds. One thread, so the rows hold on every machine; the seconds follow the
// game's fast_engine_costs in games.ini.
TEST(FastWorkEstimate, LargeSystemsTakeSecondsNotDays) {
    struct Row {
        std::int32_t lines;
        std::string_view reference;
        std::string_view fast;
    };
    const Row rows[] = {
        {2000000,
         "Number of checks:38438634000000  in about (1864356+407828+57576)=2329760 seconds",
         "Number of checks:38438634000000  in about (2+1+0)=3 seconds"},
        {100000, "Number of checks:1921931700000  in about (93218+20391+2879)=116488 seconds",
         "Number of checks:1921931700000  in about (0+0+0)=0 seconds"},
        {8000000,
         "Number of checks:153754536000000  in about (7457424+1631312+230303)=9319038 seconds",
         "Number of checks:153754536000000  in about (5+4+2)=11 seconds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        EXPECT_EQ(
            formatWorkEstimate(computeWorkEstimate<Lotto7of39>(row.lines, 39, referenceEngine)),
            row.reference);
        EXPECT_EQ(formatWorkEstimate(computeWorkEstimate<Lotto7of39>(row.lines, 39, fastEngine(1))),
                  row.fast);
    }
}

}  // namespace
}  // namespace sysproof

namespace sysproof {
namespace {

EngineOptions oneFastThread() {
    return EngineOptions{EngineKind::Fast, 1, nullptr};
}

// A pass is costed by its size, not by its place among the passes asked for: leaving a
// pass out changes no other pass's seconds, for a built-in game's rules and a run-time
// game's alike.
TEST(AnyGameEstimate, APassIsCostedByItsSizeWhicheverPassesRun) {
    const AnyGameChoice games[] = {
        {7, 39, 4, {7, 6, 5}}, {6, 49, 3, {6, 5, 4}}, {5, 90, 3, {5, 4, 3}}};
    for (const AnyGameChoice& every : games) {
        SCOPED_TRACE(std::to_string(every.pickSize) + "/" + std::to_string(every.poolSize));
        const WorkEstimate whole = estimateAnyGame(every, 100000, every.poolSize, oneFastThread());
        AnyGameChoice some = every;
        some.passSizes = {every.passSizes[0], every.passSizes[2]};
        const WorkEstimate part = estimateAnyGame(some, 100000, every.poolSize, oneFastThread());
        EXPECT_EQ(part.passCount, 2u);
        EXPECT_EQ(part.passSeconds[0], whole.passSeconds[0]);
        EXPECT_EQ(part.passSeconds[1], whole.passSeconds[2]);
        EXPECT_EQ(part.passSeconds[2], 0);
        EXPECT_EQ(part.passChecks[1], whole.passChecks[2]);
    }
}

// A game no built-in program serves is estimated at the literal engine rates games.ini
// gives the run-time engines, pass by pass in run order, whatever games are built in:
// one line over 1..49 is C(49, j) checks a pass.
TEST(AnyGameEstimate, ARunTimeGameTakesTheRatesOfTheRunTimeEngines) {
    const EngineOptions literal{EngineKind::Reference, 1, nullptr};
    const WorkEstimate estimate = estimateAnyGame({6, 49, 3, {6, 5, 4}}, 1, 49, literal);
    ASSERT_EQ(estimate.passCount, 3u);
    EXPECT_EQ(estimate.passChecks[0], 13983816.0);
    EXPECT_EQ(estimate.passChecks[2], 211876.0);
    EXPECT_EQ(estimate.passSeconds[0], 13983816.0 / 16500000.0);
    EXPECT_EQ(estimate.passSeconds[1], 1906884.0 / 16500000.0);
    EXPECT_EQ(estimate.passSeconds[2], 211876.0 / 20000000.0);
    // The first pass of a shorter list takes the first pass's rate, whatever its size.
    const WorkEstimate fourOnly = estimateAnyGame({6, 49, 3, {4}}, 1, 49, literal);
    EXPECT_EQ(fourOnly.passSeconds[0], 211876.0 / 16500000.0);
}

// The fast engine hands two kinds of pass on, and each is costed as it then runs: a pass
// of single numbers goes to the literal engine, and a pass where only an equal line wins
// is answered from the sorted lines, so its seconds do not grow with the subsets.
TEST(AnyGameEstimate, PassesTheFastEngineHandsOnAreCostedAsTheyRun) {
    const AnyGameChoice lowFloor{3, 20, 1, {3, 2, 1}};
    const WorkEstimate fast = estimateAnyGame(lowFloor, 1000000, 20, oneFastThread());
    const WorkEstimate literal =
        estimateAnyGame(lowFloor, 1000000, 20, EngineOptions{EngineKind::Reference, 1, nullptr});
    EXPECT_EQ(fast.passSeconds[2], literal.passSeconds[2]);

    const AnyGameChoice wholeLine{5, 35, 5, {5}};
    const WorkEstimate few = estimateAnyGame(wholeLine, 1000000, 20, oneFastThread());
    const WorkEstimate many = estimateAnyGame(wholeLine, 1000000, 35, oneFastThread());
    EXPECT_GT(few.passSeconds[0], 0);
    EXPECT_EQ(few.passSeconds[0], many.passSeconds[0]);
    EXPECT_LT(few.passChecks[0], many.passChecks[0]);
}

}  // namespace
}  // namespace sysproof
