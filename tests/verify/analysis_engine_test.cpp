// The analysis engines: the definitions on systems one can reason about, and the fast
// analysis against the literal one, field by field and hole row by hole row, on
// seeded systems of both games, thread counts and options.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "tests/support/analysis_results.h"
#include "tests/support/games.h"
#include "tests/support/line_block.h"
#include "verify/analysis/analysis.h"

namespace sysproof {
namespace {

template <class P>
using Lines = LineBlock<P>;

class TextSink : public HoleSink {
  public:
    void write(std::string_view rows) override { text.append(rows); }
    std::string text;
};

struct Run {
    std::vector<AnalysisPassResult> passes;
    std::vector<std::int32_t> numbers;
    std::string holes;
};

struct RunOptions {
    EngineKind engine = EngineKind::Fast;
    bool allNumbers = false;
    int holeLevel = 0;  // 0: prizeFloor
    int threads = 1;
    bool holeRows = true;
};

template <class P>
Run analyze(const Lines<P>& lines, const RunOptions& options) {
    TextSink sink;
    EngineOptions engine{options.engine, options.threads};
    engine.holeLevel = options.holeLevel > 0 ? options.holeLevel : P::prizeFloor;
    engine.holes = options.holeRows ? &sink : nullptr;
    engine.analysisSubsetsPerThread = 1;  // threads even on the smallest systems
    SystemAnalysis<P> analysis =
        analyzeSystem<P>(lines.view(), lines.highest, options.allNumbers, engine);
    return Run{std::move(analysis.passes), analysis.numbers.numbers, sink.text};
}

std::vector<std::pair<std::int64_t, std::int64_t>> distribution(const AnalysisPassResult& pass,
                                                                int level) {
    for (const WinDistribution& wins : pass.wins) {
        if (wins.level == level) {
            return wins.lines;
        }
    }
    ADD_FAILURE() << "no level " << level << " in the pass of " << pass.size;
    return {};
}

using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

void expectSameRun(const Run& expected, const Run& actual) {
    EXPECT_EQ(expected.numbers, actual.numbers);
    testing::expectSamePasses(expected.passes, actual.passes);
    EXPECT_TRUE(expected.holes == actual.holes) << "holes rows differ";
}

template <class P>
class AnalysisEngines : public ::testing::Test {};
TYPED_TEST_SUITE(AnalysisEngines, testing::Games);

template <class P>
Lines<P> lineOf(int first) {
    Lines<P> lines;
    std::vector<std::int32_t> line;
    for (int k = 0; k < P::pickSize; ++k) {
        line.push_back(first + k);
    }
    lines.add(line);
    return lines;
}

// Each engine, on one line of pickSize consecutive numbers: every subset's best line is
// that line, holding all j numbers.
TYPED_TEST(AnalysisEngines, SingleLineHoldsEverySubset) {
    using P = TypeParam;
    for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
        for (const int first : {1, P::poolSize - P::pickSize + 1}) {
            const Run run = analyze<P>(lineOf<P>(first), RunOptions{engine});
            ASSERT_EQ(run.passes.size(), 3u);
            EXPECT_EQ(run.numbers.front(), first);
            EXPECT_EQ(static_cast<int>(run.numbers.size()), P::pickSize);
            for (const AnalysisPassResult& pass : run.passes) {
                const int j = pass.size;
                EXPECT_EQ(pass.subsets, binomial(P::pickSize, j));
                std::vector<std::int64_t> best(static_cast<std::size_t>(j + 1), 0);
                best[j] = pass.subsets;
                EXPECT_EQ(pass.bestHit, best);
                EXPECT_EQ(pass.guarantee(), j);
                EXPECT_EQ(pass.holes, 0);
                for (const WinDistribution& wins : pass.wins) {
                    EXPECT_EQ(wins.lines, (Pairs{{wins.level == j ? 1 : 0, pass.subsets}}))
                        << "level " << wins.level << " of pass " << j;
                }
            }
            EXPECT_EQ(run.holes, "");
        }
    }
}

// Whoever watches sees every pass come to its whole count, however the fast engine
// shares its tasks out (two task depths: with and without hole rows), and every pass end.
TYPED_TEST(AnalysisEngines, ProgressReachesEverySubsetOfEveryPass) {
    using P = TypeParam;
    // Over every number up to 20: tens of thousands of subsets in many tasks.
    const Lines<P> lines = lineOf<P>(21 - P::pickSize);
    for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
        for (const bool holeRows : {false, true}) {
            SCOPED_TRACE(std::string(engine == EngineKind::Fast ? "fast" : "reference") +
                         (holeRows ? ", hole rows" : ""));
            TextSink sink;
            PassProgress progress;
            std::atomic<int> passesEnded{0};
            EngineOptions options{engine, 3, &progress};
            options.holeLevel = P::prizeFloor;
            options.holes = holeRows ? &sink : nullptr;
            options.analysisSubsetsPerThread = 1;
            options.passesEnded = &passesEnded;
            const SystemAnalysis<P> analysis =
                analyzeSystem<P>(lines.view(), lines.highest, true, options);
            ASSERT_EQ(analysis.passes.size(), 3u);
            EXPECT_EQ(passesEnded.load(), 3);
            EXPECT_EQ(progress.total.load(), analysis.passes.back().subsets);
            EXPECT_EQ(progress.done.load(), analysis.passes.back().subsets);
        }
    }
}

// The same line twice: every count of lines doubles, nothing else changes.
TYPED_TEST(AnalysisEngines, DuplicatedLinesCountTwice) {
    using P = TypeParam;
    Lines<P> lines = lineOf<P>(3);
    lines.add(std::vector<std::int32_t>(lines.block.begin(), lines.block.end()));
    for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
        const Run run = analyze<P>(lines, RunOptions{engine});
        const AnalysisPassResult& second = run.passes[1];
        EXPECT_EQ(distribution(second, second.size), (Pairs{{2, second.subsets}}));
        EXPECT_EQ(second.bestHit.back(), second.subsets);
    }
}

// One line 300 times, past what a byte holds, and another once. Over the lines' own
// numbers the equal lines of a pickSize pass are counted a byte per subset with the
// large counts aside; over all numbers as sorted line keys. Both stay exact.
TYPED_TEST(AnalysisEngines, ManyEqualLinesPastAByteStayExact) {
    using P = TypeParam;
    const Lines<P> one = lineOf<P>(1);
    Lines<P> lines;
    for (int copy = 0; copy < 300; ++copy) {
        lines.add(std::vector<std::int32_t>(one.block.begin(), one.block.end()));
    }
    lines.add(std::vector<std::int32_t>(lineOf<P>(3).block));
    for (const bool allNumbers : {false, true}) {
        SCOPED_TRACE("all numbers " + std::to_string(allNumbers));
        const Run expected = analyze<P>(lines, RunOptions{EngineKind::Reference, allNumbers});
        const AnalysisPassResult& top = expected.passes[0];
        ASSERT_EQ(top.size, P::pickSize);
        // The lines are 1..p and 3..p+2: a set of p of 1..p+2 that leaves out one of 1, 2
        // and one of p+1, p+2 meets all 301 lines in p - 1 numbers; four sets do.
        EXPECT_EQ(distribution(top, P::pickSize - 1).back(), (Pairs::value_type{301, 4}));
        for (const int threads : {1, 3}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            expectSameRun(expected,
                          analyze<P>(lines, RunOptions{EngineKind::Fast, allNumbers, 0, threads}));
        }
    }
}

// So many copies of one line that the sums of counts the walk adds up for one moment
// (up to ten of them) come to the limit of 16 bits and pass it: 6,553 copies fit it ten
// times over, 10,922 six times and 10,923 not; 32,768 not even twice.
TYPED_TEST(AnalysisEngines, EqualLinesAtTheLimitOfSixteenBitSumsStayExact) {
    using P = TypeParam;
    const Lines<P> one = lineOf<P>(1);
    for (const int copies : {6553, 10922, 10923, 32768}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        Lines<P> lines;
        for (int copy = 0; copy < copies; ++copy) {
            lines.add(std::vector<std::int32_t>(one.block.begin(), one.block.end()));
        }
        lines.add(std::vector<std::int32_t>(lineOf<P>(3).block));
        const Run expected = analyze<P>(lines, RunOptions{EngineKind::Reference});
        expectSameRun(expected, analyze<P>(lines, RunOptions{EngineKind::Fast, false, 0, 3}));
    }
}

// Every line of pickSize numbers out of pickSize + 2: a subset of pickSize numbers lies
// in exactly one line, and shares pickSize - 1 with 2 * pickSize of the others.
TYPED_TEST(AnalysisEngines, FullWheelOverTwoMoreNumbers) {
    using P = TypeParam;
    constexpr int v = P::pickSize + 2;
    Lines<P> lines;
    for (int a = 1; a <= v; ++a) {
        for (int b = a + 1; b <= v; ++b) {
            std::vector<std::int32_t> line;
            for (int n = 1; n <= v; ++n) {
                if (n != a && n != b) {
                    line.push_back(n);
                }
            }
            lines.add(line);
        }
    }
    for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
        const Run run = analyze<P>(lines, RunOptions{engine});
        const AnalysisPassResult& top = run.passes[0];
        EXPECT_EQ(top.subsets, binomial(v, P::pickSize));
        EXPECT_EQ(top.bestHit.back(), top.subsets);
        EXPECT_EQ(distribution(top, P::pickSize - 1), (Pairs{{2 * P::pickSize, top.subsets}}));
        EXPECT_EQ(top.holes, 0);
    }
}

// Two disjoint lines over 1..highest: the first holes are the check's first bad
// subsets (7/39: 1,2,3,8,9,10,11 and its starts; 6/60: 1,2,7,8,9,10 and its starts).
TYPED_TEST(AnalysisEngines, DisjointLinesOverAllNumbersStartWithTheChecksBadSubset) {
    using P = TypeParam;
    const int gap = 9;  // the second line's first number
    Lines<P> lines = lineOf<P>(1);
    std::vector<std::int32_t> second;
    for (int k = 0; k < P::pickSize; ++k) {
        second.push_back(gap + k);
    }
    lines.add(second);
    const std::vector<std::vector<std::int32_t>> expected =
        P::pickSize == 7 ? std::vector<std::vector<std::int32_t>>{{1, 2, 3, 8, 9, 10, 11},
                                                                  {1, 2, 3, 8, 9, 10},
                                                                  {1, 2, 3, 8, 9}}
                         : std::vector<std::vector<std::int32_t>>{
                               {1, 2, 7, 8, 9, 10}, {1, 2, 7, 8, 9}, {1, 2, 7, 8}};
    Run runs[2];
    for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
        const Run run = analyze<P>(lines, RunOptions{engine, true});
        runs[engine == EngineKind::Fast] = run;
        ASSERT_EQ(run.numbers.size(), static_cast<std::size_t>(lines.highest));
        for (std::size_t p = 0; p < 3; ++p) {
            ASSERT_FALSE(run.passes[p].firstHoles.empty());
            EXPECT_EQ(run.passes[p].firstHoles.front(), expected[p]);
        }
    }
    expectSameRun(runs[0], runs[1]);
    // Without --all-numbers the unused numbers between the lines are left out.
    const Run used = analyze<P>(lines, RunOptions{});
    EXPECT_EQ(used.numbers.size(), static_cast<std::size_t>(2 * P::pickSize));
}

// One line at the top of the pool, over every number: the best line of S holds
// |S and the line|, so bestHit[i] = C(pickSize, i) C(pool - pickSize, j - i).
TYPED_TEST(AnalysisEngines, TopOfThePoolOverAllNumbersIsHypergeometric) {
    using P = TypeParam;
    const Lines<P> lines = lineOf<P>(P::poolSize - P::pickSize + 1);
    // Every core and no rows: over every number this is the largest pass there is.
    const Run run = analyze<P>(lines, RunOptions{EngineKind::Fast, true, P::pickSize, 0, false});
    for (const AnalysisPassResult& pass : run.passes) {
        const int j = pass.size;
        std::int64_t holes = 0;
        for (int i = 0; i <= j; ++i) {
            const std::int64_t expected =
                binomial(P::pickSize, i) * binomial(P::poolSize - P::pickSize, j - i);
            EXPECT_EQ(pass.bestHit[static_cast<std::size_t>(i)], expected) << "i " << i;
            holes += i < P::pickSize ? expected : 0;
        }
        EXPECT_EQ(pass.holes, holes);
    }
}

template <class P>
Lines<P> randomSystem(std::mt19937_64& random, int pool, int lineCount, bool repeats) {
    Lines<P> lines;
    for (int r = 0; r < lineCount; ++r) {
        if (repeats && r > 0 && random() % 4 == 0) {
            const std::size_t from = (random() % r) * P::pickSize;
            lines.add(std::vector<std::int32_t>(lines.block.begin() + from,
                                                lines.block.begin() + from + P::pickSize));
            continue;
        }
        std::vector<std::int32_t> line;
        while (static_cast<int>(line.size()) < P::pickSize) {
            const auto n = static_cast<std::int32_t>(1 + random() % pool);
            if (std::find(line.begin(), line.end(), n) == line.end()) {
                line.push_back(n);
            }
        }
        lines.add(line);
    }
    return lines;
}

TYPED_TEST(AnalysisEngines, FastAgreesWithTheLiteralAnalysis) {
    using P = TypeParam;
    std::mt19937_64 random(P::poolSize * 7919);
    struct Case {
        int pool;
        int lines;
        bool repeats;
    };
    const Case cases[] = {{P::pickSize + 1, 3, false},
                          {12, 6, true},
                          {13, 20, false},
                          {14, 40, true},
                          {16, 120, false},
                          {18, 30, true},
                          // Over 65,535 lines: 32-bit counts, and win counts beyond the
                          // counters' dense part.
                          {P::pickSize + 1, 80000, false}};
    for (const Case& c : cases) {
        const Lines<P> lines = randomSystem<P>(random, c.pool, c.lines, c.repeats);
        // The many-lines case is slow to take literally: once is enough for it.
        const bool once = c.lines > 1000;
        for (const bool allNumbers : {false, true}) {
            for (const int holeLevel : {1, P::prizeFloor, P::pickSize}) {
                if (once && (allNumbers || holeLevel != P::prizeFloor)) {
                    continue;
                }
                SCOPED_TRACE("pool " + std::to_string(c.pool) + ", " + std::to_string(c.lines) +
                             " lines, all numbers " + std::to_string(allNumbers) + ", hole level " +
                             std::to_string(holeLevel));
                const Run expected =
                    analyze<P>(lines, RunOptions{EngineKind::Reference, allNumbers, holeLevel, 1});
                for (const int threads : {1, 2, 3, 0}) {
                    SCOPED_TRACE("threads " + std::to_string(threads));
                    expectSameRun(expected,
                                  analyze<P>(lines, RunOptions{EngineKind::Fast, allNumbers,
                                                               holeLevel, threads}));
                }
                // Without a holes file the work is cut differently; the counts stay.
                Run withoutRows = analyze<P>(
                    lines, RunOptions{EngineKind::Fast, allNumbers, holeLevel, 2, false});
                withoutRows.holes = expected.holes;
                expectSameRun(expected, withoutRows);
            }
        }
    }
}

}  // namespace
}  // namespace sysproof
