// The engines of the games chosen at run time, on a table of games: both engines, every
// pass, on 1, 2, 3 and all threads, the fast engine's every way of working, and the
// analysis with and without every number, all agreeing with one another; the small
// cases also with a brute force written here, from the rules alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/system_store.h"
#include "tests/support/analysis_results.h"
#include "tests/support/check_results.h"
#include "verify/analysis/analysis.h"
#include "verify/any_game_engine.h"
#include "verify/coverage_pass.h"

namespace sysproof {
namespace {

// A system of lines of `pick` ascending numbers.
struct System {
    int pick = 0;
    std::vector<std::int32_t> block;
    std::int32_t highest = 0;

    void add(std::vector<std::int32_t> line) {
        std::sort(line.begin(), line.end());
        block.insert(block.end(), line.begin(), line.end());
        highest = std::max(highest, line.back());
    }
    std::int32_t lineCount() const { return static_cast<std::int32_t>(block.size()) / pick; }
    LinesView view() const { return LinesView{block.data(), lineCount(), pick}; }
    const std::int32_t* line(std::int32_t r) const { return block.data() + r * pick; }
};

// `lines` random lines over 1..pool, the first holding pool; with repeats a quarter of
// the lines copy an earlier one. Low-biased lines crowd the small numbers, so that the
// first subsets are well met and a bad one, if any, comes later.
System randomSystem(std::mt19937_64& random, int pick, int pool, int lines, bool repeats,
                    bool lowBiased) {
    System system{pick, {}, 0};
    auto randomLine = [&](std::vector<std::int32_t> line) {
        while (static_cast<int>(line.size()) < pick) {
            const std::uint64_t draw = random() % pool;
            const auto n = static_cast<std::int32_t>(
                1 + (lowBiased ? draw * (1 + random() % pool) / pool : draw));
            if (std::find(line.begin(), line.end(), n) == line.end()) {
                line.push_back(n);
            }
        }
        return line;
    };
    system.add(randomLine({pool}));
    while (system.lineCount() < lines) {
        if (repeats && random() % 4 == 0) {
            const std::int32_t* earlier = system.line(static_cast<std::int32_t>(
                random() % static_cast<std::uint64_t>(system.lineCount())));
            system.add(std::vector<std::int32_t>(earlier, earlier + pick));
        } else {
            system.add(randomLine({}));
        }
    }
    return system;
}

int hitsOf(const std::int32_t* line, int pick, const std::vector<std::int32_t>& subset) {
    int hits = 0;
    for (int i = 0; i < pick; ++i) {
        hits += std::find(subset.begin(), subset.end(), line[i]) != subset.end() ? 1 : 0;
    }
    return hits;
}

// Every j-subset of `numbers` in lexicographic order, while visit returns true.
template <class F>
void forEachSubset(const std::vector<std::int32_t>& numbers, int j, F&& visit) {
    const int n = static_cast<int>(numbers.size());
    std::vector<int> index(j);
    for (int k = 0; k < j; ++k) {
        index[k] = k;
    }
    std::vector<std::int32_t> subset(j);
    while (true) {
        for (int k = 0; k < j; ++k) {
            subset[k] = numbers[index[k]];
        }
        if (!visit(static_cast<const std::vector<std::int32_t>&>(subset))) {
            return;
        }
        int position = j - 1;
        while (position >= 0 && index[position] >= n - j + position) {
            --position;
        }
        if (position < 0) {
            return;
        }
        ++index[position];
        for (int k = position + 1; k < j; ++k) {
            index[k] = index[k - 1] + 1;
        }
    }
}

std::vector<std::int32_t> oneTo(int highest) {
    std::vector<std::int32_t> numbers;
    for (int n = 1; n <= highest; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// The check's pass from its rules alone: a subset is bad when no line holds the floor
// of its numbers; the worst is the first whose hit counts, from the top down to the
// floor, are the smallest; the pass stops at the first bad subset.
PassResults bruteCheck(const AnyGameRules& rules, const System& system, int j) {
    PassResults results;
    resetAnyPassResults(rules, results);
    bool haveWorst = false;
    std::int32_t tested = 0;
    forEachSubset(oneTo(system.highest), j, [&](const std::vector<std::int32_t>& subset) {
        HitHistogram hit{};
        for (std::int32_t r = 0; r < system.lineCount(); ++r) {
            ++hit[hitsOf(system.line(r), rules.pickSize, subset)];
        }
        ++tested;
        results.hit = hit;
        bool bad = true;
        for (int x = rules.prizeFloor; x <= rules.pickSize; ++x) {
            bad = bad && hit[x] == 0;
        }
        if (bad) {
            // The slots of the game's hit counts; those above the pick size stay as reset.
            std::fill(results.worst.begin(), results.worst.begin() + rules.pickSize + 1, 0);
            for (int k = 0; k < j; ++k) {
                results.firstBad[k + 1] = subset[k];
            }
            return false;
        }
        bool before = !haveWorst;
        for (int x = rules.pickSize; x >= rules.prizeFloor && !before; --x) {
            if (hit[x] != results.worst[x]) {
                before = hit[x] < results.worst[x];
                break;
            }
        }
        if (before) {
            for (int x = 1; x <= rules.pickSize; ++x) {
                results.worst[x] = hit[x];
            }
            haveWorst = true;
        }
        return true;
    });
    results.testedCount = tested;
    return results;
}

// The analysis's pass from its rules alone.
AnalysisPassResult bruteAnalysis(const AnyGameRules& rules, const System& system,
                                 const std::vector<std::int32_t>& numbers, int j, int holeLevel) {
    AnalysisPassResult result;
    result.size = j;
    result.subsets = binomial(static_cast<int>(numbers.size()), j);
    const int top = std::min(j, rules.pickSize);
    result.bestHit.assign(static_cast<std::size_t>(top) + 1, 0);
    std::vector<std::vector<std::int64_t>> wins(static_cast<std::size_t>(top) + 1);
    for (auto& level : wins) {
        level.assign(static_cast<std::size_t>(system.lineCount()) + 1, 0);
    }
    forEachSubset(numbers, j, [&](const std::vector<std::int32_t>& subset) {
        std::vector<std::int64_t> hit(static_cast<std::size_t>(rules.pickSize) + 1, 0);
        for (std::int32_t r = 0; r < system.lineCount(); ++r) {
            ++hit[hitsOf(system.line(r), rules.pickSize, subset)];
        }
        int best = top;
        while (best > 0 && hit[best] == 0) {
            --best;
        }
        ++result.bestHit[best];
        for (int level = top; level >= rules.prizeFloor; --level) {
            ++wins[level][hit[level]];
        }
        if (best < holeLevel) {
            if (result.holes < listedHoleCount) {
                result.firstHoles.push_back(subset);
            }
            ++result.holes;
        }
        return true;
    });
    for (int level = top; level >= rules.prizeFloor; --level) {
        WinDistribution distribution{level, {}};
        for (std::size_t n = 0; n < wins[level].size(); ++n) {
            if (wins[level][n] > 0) {
                distribution.lines.emplace_back(static_cast<std::int64_t>(n), wins[level][n]);
            }
        }
        result.wins.push_back(distribution);
    }
    return result;
}

// One game of the table: its rules, the floors tried besides the usual one, and the
// systems: `lines` random lines over the whole pool, and over a part of it.
struct GameCase {
    AnyGameRules rules;
    std::vector<int> otherFloors;
    int lines = 0;
    int smallPool = 0;  // the lines of the second system stay within 1..smallPool
};

std::string nameOf(const AnyGameRules& rules) {
    return std::to_string(rules.pickSize) + "/" + std::to_string(rules.poolSize) + " floor " +
           std::to_string(rules.prizeFloor);
}

// Brute force only where it stays quick.
bool smallEnough(const System& system, int j) {
    return binomial(system.highest, j) * system.lineCount() <= 1'000'000;
}

fast::FastTuning walkOnly() {
    fast::FastTuning tuning;
    tuning.probeBudget = 0;
    tuning.subsetsPerThread = 1;  // every thread takes part
    return tuning;
}

fast::FastTuning shortStarts() {
    fast::FastTuning tuning = walkOnly();
    tuning.probeBudget = 64 * 1024;
    tuning.soloProbeBudget = 2000;
    tuning.wideCounts = true;
    return tuning;
}

// The literal engine may look at every line for every subset: where that is too long
// (a low floor over a large pool leaves no subset bad), the walk on one thread is what
// every other way must agree with.
void checkEveryWay(const AnyGameRules& rules, const System& system, int j) {
    PassResults literal;
    resetAnyPassResults(rules, literal);
    if (binomial(system.highest, j) * system.lineCount() <= 20'000'000) {
        runAnyCoveragePass(rules, j, system.view(), system.highest, literal,
                           EngineOptions{EngineKind::Reference, 1, nullptr});
    } else {
        runAnyCoveragePass(rules, j, system.view(), system.highest, literal,
                           EngineOptions{EngineKind::Fast, 1, nullptr}, walkOnly());
    }
    if (smallEnough(system, j)) {
        SCOPED_TRACE("reference against the brute force");
        testing::expectSameCheck(bruteCheck(rules, system, j), literal);
    }
    for (const int threads : {1, 2, 3, 0}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        PassResults fast;
        resetAnyPassResults(rules, fast);
        runAnyCoveragePass(rules, j, system.view(), system.highest, fast,
                           EngineOptions{EngineKind::Fast, threads, nullptr});
        {
            SCOPED_TRACE("the public entry");
            testing::expectSameCheck(literal, fast);
        }
        for (const fast::FastTuning& tuning : {walkOnly(), shortStarts()}) {
            SCOPED_TRACE(tuning.wideCounts ? "a short probe, then the walk" : "the walk alone");
            PassResults tuned;
            resetAnyPassResults(rules, tuned);
            runAnyCoveragePass(rules, j, system.view(), system.highest, tuned,
                               EngineOptions{EngineKind::Fast, threads, nullptr}, tuning);
            testing::expectSameCheck(literal, tuned);
        }
    }
}

std::vector<int> passesOf(const AnyGameRules& rules) {
    std::vector<int> passes;
    for (int j = rules.pickSize; j >= rules.prizeFloor; --j) {
        passes.push_back(j);
    }
    return passes;
}

void analyzeEveryWay(const AnyGameRules& rules, const System& system) {
    const std::vector<int> passes = passesOf(rules);
    for (const bool allNumbers : {false, true}) {
        SCOPED_TRACE(allNumbers ? "every number" : "the numbers used");
        EngineOptions options{EngineKind::Reference, 1};
        options.holeLevel = rules.prizeFloor;
        const AnyAnalysis literal =
            analyzeAnySystem(rules, passes, system.view(), system.highest, allNumbers, options);
        ASSERT_EQ(literal.passes.size(), passes.size());
        for (std::size_t p = 0; p < passes.size(); ++p) {
            if (smallEnough(system, passes[p])) {
                SCOPED_TRACE("reference against the brute force, pass " +
                             std::to_string(passes[p]));
                testing::expectSamePass(bruteAnalysis(rules, system, literal.numbers.numbers,
                                                      passes[p], options.holeLevel),
                                        literal.passes[p]);
            }
        }
        for (const int threads : {1, 2, 3, 0}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            options.kind = EngineKind::Fast;
            options.threads = threads;
            options.analysisSubsetsPerThread = 1;
            const AnyAnalysis fast =
                analyzeAnySystem(rules, passes, system.view(), system.highest, allNumbers, options);
            EXPECT_EQ(fast.numbers.numbers, literal.numbers.numbers);
            EXPECT_EQ(fast.numbers.counts, literal.numbers.counts);
            testing::expectSamePasses(literal.passes, fast.passes);
            EXPECT_TRUE(fast.oddsComplete);
            testing::expectSameOdds(literal.odds, fast.odds);
        }
    }
}

// Both analyses and the check of small pools may be brute-forced; large pools keep to
// few lines, where the first bad subsets come early, or to the small passes.
const std::vector<GameCase>& gameTable() {
    static const std::vector<GameCase> table = {
        {{3, 20, 2}, {1, 3}, 40, 9},        {{4, 30, 2}, {1, 3, 4}, 60, 10},
        {{5, 35, 3}, {1, 2, 4, 5}, 50, 11}, {{5, 90, 3}, {2}, 30, 12},
        {{6, 45, 3}, {2, 5}, 60, 12},       {{6, 49, 3}, {1, 6}, 50, 13},
        {{6, 90, 3}, {}, 25, 12},           {{7, 35, 4}, {3, 7}, 30, 12},
        {{7, 39, 4}, {2}, 40, 13},          {{6, 60, 3}, {4}, 40, 13},
        {{7, 69, 4}, {}, 20, 11},
    };
    return table;
}

class AnyGameEngines : public ::testing::TestWithParam<GameCase> {};

TEST_P(AnyGameEngines, AgreeOnEveryPassFloorAndThreadCount) {
    const GameCase& game = GetParam();
    std::vector<int> floors = {game.rules.prizeFloor};
    floors.insert(floors.end(), game.otherFloors.begin(), game.otherFloors.end());
    std::mt19937_64 random(
        static_cast<std::uint64_t>(game.rules.pickSize * 100 + game.rules.poolSize));
    const std::vector<System> systems = {
        randomSystem(random, game.rules.pickSize, game.rules.poolSize, game.lines, false, true),
        randomSystem(random, game.rules.pickSize, game.smallPool, game.lines, true, true),
        randomSystem(random, game.rules.pickSize, game.smallPool, game.lines * 4, true, false)};
    for (const int floor : floors) {
        const AnyGameRules rules{game.rules.pickSize, game.rules.poolSize, floor};
        for (std::size_t s = 0; s < systems.size(); ++s) {
            SCOPED_TRACE(nameOf(rules) + ", system " + std::to_string(s));
            for (const int j : passesOf(rules)) {
                SCOPED_TRACE("check, pass " + std::to_string(j));
                checkEveryWay(rules, systems[s], j);
            }
            // The analysis walks every subset: the whole pool only where that is small.
            if (s > 0 || binomial(game.rules.poolSize, game.rules.pickSize) <= 2'000'000) {
                analyzeEveryWay(rules, systems[s]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, AnyGameEngines, ::testing::ValuesIn(gameTable()),
                         [](const ::testing::TestParamInfo<GameCase>& game) {
                             std::ostringstream name;
                             name << game.param.rules.pickSize << "of" << game.param.rules.poolSize;
                             return name.str();
                         });

// A system no pass finds a bad subset in, so that every walk runs to its end: every
// line over a small pool, some of them twice.
TEST(AnyGameEngines, FullWheelsWalkToTheEnd) {
    for (const AnyGameRules rules :
         {AnyGameRules{5, 35, 3}, AnyGameRules{6, 49, 6}, AnyGameRules{4, 30, 4}}) {
        System system{rules.pickSize, {}, 0};
        forEachSubset(oneTo(rules.pickSize + 4), rules.pickSize,
                      [&](const std::vector<std::int32_t>& line) {
                          system.add(line);
                          if (line[0] == 2) {
                              system.add(line);
                          }
                          return true;
                      });
        SCOPED_TRACE(nameOf(rules));
        for (const int j : passesOf(rules)) {
            SCOPED_TRACE("pass " + std::to_string(j));
            checkEveryWay(rules, system, j);
        }
        analyzeEveryWay(rules, system);
    }
}

// The built-in games' rules through the run-time entry give what their own engines give.
TEST(AnyGameEngines, BuiltInRulesGiveTheBuiltInResults) {
    std::mt19937_64 random(739);
    const System system = randomSystem(random, 7, 39, 300, true, true);
    const AnyGameRules rules{7, 39, 4};
    for (const int j : {7, 6, 5}) {
        SCOPED_TRACE("pass " + std::to_string(j));
        PassResults builtIn;
        resetPassResults<Lotto7of39>(builtIn);
        runCoveragePass<Lotto7of39>(j, system.view(), system.highest, builtIn,
                                    EngineOptions{EngineKind::Fast, 0, nullptr});
        PassResults any;
        resetAnyPassResults(rules, any);
        runAnyCoveragePass(rules, j, system.view(), system.highest, any,
                           EngineOptions{EngineKind::Fast, 0, nullptr});
        testing::expectSameCheck(builtIn, any);
        EXPECT_EQ(testing::slotText(any.worst), testing::slotText(builtIn.worst));
    }
    EngineOptions options;
    options.holeLevel = 4;
    const SystemAnalysis<Lotto7of39> builtIn =
        analyzeSystem<Lotto7of39>(system.view(), system.highest, false, options);
    const AnyAnalysis any =
        analyzeAnySystem(rules, {7, 6, 5}, system.view(), system.highest, false, options);
    EXPECT_EQ(any.numbers.numbers, builtIn.numbers.numbers);
    testing::expectSamePasses(builtIn.passes, any.passes);
    EXPECT_TRUE(any.oddsComplete);
    testing::expectSameOdds(builtIn.odds, any.odds);
}

// The odds of a real draw from the rules alone: every draw of 1..N, the lines holding
// each level counted one by one.
DrawOdds bruteOdds(const AnyGameRules& rules, const System& system) {
    DrawOdds odds;
    for (int t = rules.pickSize; t >= rules.prizeFloor; --t) {
        odds.levels.push_back(LevelOdds{t, 0, 0});
    }
    forEachSubset(
        oneTo(rules.poolSize), rules.pickSize, [&](const std::vector<std::int32_t>& draw) {
            ++odds.draws;
            std::vector<std::int64_t> holding(static_cast<std::size_t>(rules.pickSize) + 1, 0);
            for (std::int32_t r = 0; r < system.lineCount(); ++r) {
                ++holding[static_cast<std::size_t>(hitsOf(system.line(r), rules.pickSize, draw))];
            }
            bool prize = false;
            for (LevelOdds& level : odds.levels) {
                const std::int64_t lines = holding[static_cast<std::size_t>(level.level)];
                level.draws += lines > 0 ? 1 : 0;
                level.lineWins += static_cast<std::uint64_t>(lines);
                prize = prize || lines > 0;
            }
            odds.prizeDraws += prize ? 1 : 0;
            return true;
        });
    return odds;
}

// Whatever passes are asked for, the analysis runs those the odds need besides and shows
// only those asked: low floors, passes left out, on both engines, one thread and all.
TEST(AnyGameEngines, OddsRunThePassesTheyNeedBesidesThoseAsked) {
    struct Case {
        AnyGameRules rules;
        std::vector<int> passes;
        std::vector<int> oddsPasses;  // what the odds need besides
        int numbers;                  // the lines' numbers are 1..numbers
    };
    const Case cases[] = {
        {{6, 14, 2}, {6, 5, 4}, {3}, 13}, {{6, 14, 3}, {6}, {5, 4}, 14},
        {{5, 16, 1}, {5, 4, 3}, {2}, 12}, {{5, 16, 1}, {3, 1}, {5, 4, 2}, 16},
        {{4, 15, 2}, {4, 3, 2}, {}, 11},  {{4, 15, 1}, {2}, {4, 3}, 15},
    };
    std::mt19937_64 random(2027);
    for (const Case& c : cases) {
        const System system = randomSystem(random, c.rules.pickSize, c.numbers, 9, true, false);
        const DrawOdds expected = bruteOdds(c.rules, system);
        for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
            for (const int threads : {1, 0}) {
                SCOPED_TRACE(std::to_string(c.rules.pickSize) + "/" +
                             std::to_string(c.rules.poolSize) + " floor " +
                             std::to_string(c.rules.prizeFloor) + ", first pass " +
                             std::to_string(c.passes.front()) + ", fast " +
                             std::to_string(engine == EngineKind::Fast) + ", threads " +
                             std::to_string(threads));
                EngineOptions options{engine, threads, nullptr};
                options.holeLevel = c.rules.prizeFloor;
                const AnyAnalysis analysis = analyzeAnySystem(c.rules, c.passes, system.view(),
                                                              system.highest, false, options);
                EXPECT_EQ(oddsPassSizes(c.rules.pickSize, c.rules.prizeFloor, c.passes),
                          c.oddsPasses);
                ASSERT_EQ(analysis.passes.size(), c.passes.size());
                for (std::size_t p = 0; p < c.passes.size(); ++p) {
                    EXPECT_EQ(analysis.passes[p].size, c.passes[p]);
                }
                ASSERT_EQ(analysis.oddsPasses.size(), c.oddsPasses.size());
                for (std::size_t p = 0; p < c.oddsPasses.size(); ++p) {
                    EXPECT_EQ(analysis.oddsPasses[p].size, c.oddsPasses[p]);
                }
                EXPECT_TRUE(analysis.oddsComplete);
                testing::expectSameOdds(expected, analysis.odds);
            }
        }
    }
}

TEST(AnyGameRefusal, NamesTheLimits) {
    struct Case {
        AnyGameRules rules;
        bool served;
    };
    for (const Case& c : std::vector<Case>{{{3, 4, 1}, true},
                                           {{3, 4, 3}, true},
                                           {{6, 90, 3}, true},
                                           {{7, 69, 4}, true},
                                           {{5, 90, 5}, true},
                                           {{2, 10, 1}, false},
                                           {{8, 40, 4}, false},
                                           {{6, 6, 3}, false},
                                           {{6, 91, 3}, false},
                                           {{7, 70, 4}, false},
                                           {{7, 90, 4}, false},
                                           {{6, 49, 0}, false},
                                           {{6, 49, 7}, false}}) {
        SCOPED_TRACE(nameOf(c.rules));
        const std::string refusal = anyGameRefusal(c.rules);
        EXPECT_EQ(refusal.empty(), c.served) << refusal;
        if (!c.served) {
            EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '.'), 1) << refusal;
        }
    }
    EXPECT_GE(anyGameLineLimit(AnyGameRules{7, 39, 4}), 50'063'860);
}

// A caller that runs refused rules anyway gets nothing, never a walk over arrays too
// small for the game.
TEST(AnyGameRefusal, RefusedRulesRunNothing) {
    std::mt19937_64 random(790);
    const System system = randomSystem(random, 7, 90, 20, false, false);
    const AnyGameRules rules{7, 90, 4};
    PassResults results;
    resetAnyPassResults(rules, results);
    const PassResults reset = results;
    runAnyCoveragePass(rules, 7, system.view(), system.highest, results,
                       EngineOptions{EngineKind::Fast, 0, nullptr});
    testing::expectSameCheck(reset, results);
    const AnyAnalysis analysis =
        analyzeAnySystem(rules, {7, 6, 5}, system.view(), system.highest, false, {});
    EXPECT_TRUE(analysis.passes.empty());
    EXPECT_TRUE(analysis.numbers.numbers.empty());
}

}  // namespace
}  // namespace sysproof
