// A 5 of 35 game, built only here: a pick size below the built-in games, a prize floor
// of 2 and a smallest pass of 3 numbers. Every engine path compiled for it must give
// the literal engines' results, check and analysis alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "core/next_subset.h"
#include "core/profile_checks.h"
#include "tests/support/analysis_results.h"
#include "tests/support/line_block.h"
#include "verify/analysis/analysis_body.h"
#include "verify/coverage_pass_body.h"
#include "verify/fast/engine.h"

namespace sysproof {
namespace {

// The constants the engine templates read for this game. Entries at the same index belong
// together: passSizes with passTitles, and winLevels with winLabels, so index 0 is the pass of 5
// numbers in the first pair and level 4 in the second.
struct Lotto5of35 {
    static constexpr int pickSize = 5;
    static constexpr int poolSize = 35;
    // Equal to C(35, 5) = 324632, the number of distinct lines this game has.
    static constexpr std::int32_t storeCapacity = 324632;
    static constexpr std::array<int, 3> passSizes{5, 4, 3};
    static constexpr int prizeFloor = 2;
    static constexpr std::array<int, 3> winLevels{4, 3, 2};
    static constexpr std::int32_t worstSentinel = 400000;
    static constexpr std::array<double, 3> estimateRates{16500000.0, 16500000.0, 20000000.0};

    static constexpr std::string_view programName = "sysproof5";
    static constexpr std::string_view gameLabel = "5/35";
    static constexpr std::string_view formatHelpText =
        "We will use data from text file.In every line of your file you must enter 6 comma "
        "separated numbers.Combination number plus combination, line by line..";
    // Each example is the combination's own number and then pickSize numbers: the first is
    // combination 1 with 3, 6, 7, 9, 16.
    static constexpr std::array<std::string_view, 3> exampleLines{"1,3,6,7,9,16", "2,4,8,11,17,19",
                                                                  "3,5,6,16,19,22"};
    static constexpr std::string_view passPlanText =
        "We will read all your data, find how many numbers you use, generate all combinations  "
        "and test it for 5,4 and 3 good numbers. We believe that this info will be helpfull to "
        "you.";
    static constexpr std::string_view limitationText =
        "You have only one limitation, 5 numbers in combination from total 35 numbers. ";
    static constexpr std::array<std::string_view, 3> passTitles{
        "5 good numbers test", "4 good numbers test", "3 good numbers test"};
    static constexpr std::array<std::string_view, 3> winLabels{"win 4", "win 3", "win 2"};
};
// A constant that breaks the profile rules stops the build here, before any engine is run with it.
static_assert(profile_checks::checkProfile<Lotto5of35>());

using P = Lotto5of35;
using Lines = LineBlock<P>;

// Draws from 1..pool and drops repeats until pickSize distinct numbers are held. The pool must
// have at least pickSize numbers, or the loop never ends. The numbers stay in the order drawn, not
// sorted.
std::vector<std::int32_t> randomLine(std::mt19937_64& random, int pool) {
    std::vector<std::int32_t> line;
    while (static_cast<int>(line.size()) < P::pickSize) {
        const auto n = static_cast<std::int32_t>(1 + random() % pool);
        if (std::find(line.begin(), line.end(), n) == line.end()) {
            line.push_back(n);
        }
    }
    return line;
}

// The systems: random ones over pools small and full, with and without repeated lines,
// and every line of a small pool (no bad subset, many lines equal to subsets).
struct Fixture {
    // Used in the failure trace only, to tell which system disagreed.
    std::string name;
    Lines lines;
};

std::vector<Fixture> fixtures() {
    std::vector<Fixture> all;
    // One generator with a fixed seed feeds all the random systems in turn, so each run tests the
    // same ones. A change to an earlier draw also changes every system after it.
    std::mt19937_64 random(535);
    struct Draw {
        int pool;
        int lines;
        // When false, no line is copied on purpose, but two random draws may still hold the same
        // numbers.
        bool repeats;
    };
    for (const Draw& draw : {Draw{7, 3, false}, Draw{9, 12, true}, Draw{12, 40, false},
                             Draw{16, 150, true}, Draw{24, 60, false}, Draw{35, 400, true}}) {
        Fixture fixture{"random over 1.." + std::to_string(draw.pool) + ", " +
                            std::to_string(draw.lines) + " lines",
                        {}};
        // Drawn from one number fewer than the pool, so that draw.pool can replace the last number
        // without making a repeat. Every random system thus uses the top of its pool, even one of
        // three lines. The smallest pool, 7, leaves 6 numbers to draw 5 from.
        std::vector<std::int32_t> top = randomLine(random, draw.pool - 1);
        top.back() = draw.pool;
        std::sort(top.begin(), top.end());
        top.erase(std::unique(top.begin(), top.end()), top.end());
        while (static_cast<int>(top.size()) < P::pickSize) {
            top.insert(top.begin(), static_cast<std::int32_t>(top.size()));
        }
        fixture.lines.add(top);
        while (fixture.lines.lineCount() < draw.lines) {
            // About one line in four repeats an earlier one. The first line is already in place,
            // so the modulo below never divides by zero.
            if (draw.repeats && random() % 4 == 0) {
                const std::int32_t* earlier =
                    fixture.lines.line(random() % fixture.lines.lineCount());
                // The numbers are copied into a vector of their own first, because earlier points
                // into the block that add is about to extend.
                fixture.lines.add(std::vector<std::int32_t>(earlier, earlier + P::pickSize));
            } else {
                fixture.lines.add(randomLine(random, draw.pool));
            }
        }
        all.push_back(fixture);
    }
    // C(9, 5) = 126 lines: any 5-number subset is itself a line, so no pass can find a bad one.
    Fixture complete{"every line over 1..9", {}};
    std::vector<std::int32_t> line(P::pickSize);
    firstNumbers(line.data(), P::pickSize);
    do {
        complete.lines.add(line);
    } while (nextNumbers(line.data(), P::pickSize, 9));
    all.push_back(complete);
    return all;
}

// Puts the arrays and the count into one vector, so that a single comparison covers them. The
// order is hit, worst, firstBad, testedCount, which is how to read the index in a failure message.
std::vector<std::int32_t> fields(const PassResults& r) {
    std::vector<std::int32_t> all(r.hit.begin(), r.hit.end());
    all.insert(all.end(), r.worst.begin(), r.worst.end());
    all.insert(all.end(), r.firstBad.begin(), r.firstBad.end());
    all.push_back(r.testedCount);
    return all;
}

// One literal result for each system and pass size is the reference for four fast runs: two
// tunings, each with one thread and with three. Over seven systems and three pass sizes that makes
// 84 comparisons.
TEST(SmallGame, CheckMatchesTheLiteralPass) {
    fast::FastTuning walkOnly;
    // A zero budget is also what the trace below uses to mark this tuning as the walk.
    walkOnly.probeBudget = 0;
    walkOnly.subsetsPerThread = 1;
    const fast::FastTuning ways[] = {fast::FastTuning{}, walkOnly};
    for (const Fixture& fixture : fixtures()) {
        for (const int j : P::passSizes) {
            PassResults literal;
            resetPassResults<P>(literal);
            runCoveragePass<P>(j, fixture.lines.view(), fixture.lines.highest, literal,
                               EngineOptions{EngineKind::Reference, 1, nullptr});
            // The fast engine takes the pass size as a template argument, so the runtime j is
            // turned into the constant J here.
            withPassSize<P>(j, [&]<int J>() {
                for (const fast::FastTuning& tuning : ways) {
                    for (const int threads : {1, 3}) {
                        SCOPED_TRACE(fixture.name + ", j " + std::to_string(J) + ", threads " +
                                     std::to_string(threads) +
                                     (tuning.probeBudget == 0 ? ", walk" : ""));
                        // A new, reset result for each run, so that nothing left by one engine
                        // path can hide a fault in the next.
                        PassResults fast;
                        resetPassResults<P>(fast);
                        fast::runPass<P, J>(fixture.lines.view(), fixture.lines.highest, fast,
                                            threads, nullptr, tuning);
                        EXPECT_EQ(fields(fast), fields(literal));
                    }
                }
            });
        }
    }
}

// Joins the hole rows into one string, so the comparison does not depend on how an engine splits
// them between calls. It takes no lock and so relies on calls that do not overlap.
class TextSink : public HoleSink {
  public:
    void write(std::string_view rows) override { text.append(rows); }
    std::string text;
};

TEST(SmallGame, AnalysisMatchesTheLiteralAnalysis) {
    for (const Fixture& fixture : fixtures()) {
        // The two ends of the range: at 2 a hole is a subset that no line meets in two numbers, at
        // 5 one that no line meets in five.
        for (const int holeLevel : {P::prizeFloor, P::pickSize}) {
            struct Outcome {
                SystemAnalysis<P> analysis;
                std::string holes;
            };
            auto run = [&](EngineKind engine, int threads) {
                TextSink sink;
                EngineOptions options{engine, threads};
                options.holeLevel = holeLevel;
                // The options hold a pointer to the local sink, so it has to live until the
                // analysis returns.
                options.holes = &sink;
                options.analysisSubsetsPerThread = 1;
                Outcome outcome{
                    analyzeSystem<P>(fixture.lines.view(), fixture.lines.highest, false, options),
                    {}};
                // Copied after the analysis has run: the text is not complete before that.
                outcome.holes = sink.text;
                return outcome;
            };
            const Outcome literal = run(EngineKind::Reference, 1);
            for (const int threads : {1, 3}) {
                SCOPED_TRACE(fixture.name + ", holes below " + std::to_string(holeLevel) +
                             ", threads " + std::to_string(threads));
                const Outcome fast = run(EngineKind::Fast, threads);
                testing::expectSamePasses(literal.analysis.passes, fast.analysis.passes);
                // Compared as a plain truth value, since EXPECT_EQ would print both texts in full
                // on a failure. The rows must agree in order too, also with three threads.
                EXPECT_TRUE(fast.holes == literal.holes) << "hole rows differ";
            }
        }
    }
}

}  // namespace
}  // namespace sysproof
