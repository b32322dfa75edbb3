// The odds of a real draw against every draw of the game, one by one: on small games
// made for the test, where all C(N, K) draws are few, and on the real games with a
// single line, whose odds are known by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "core/next_subset.h"
#include "tests/support/analysis_results.h"
#include "tests/support/games.h"
#include "tests/support/line_block.h"
#include "verify/analysis/analysis.h"
#include "verify/analysis/analysis_body.h"

namespace sysproof {
namespace {

// Two small games of the real games' shapes (pass sizes K, K - 1, K - 2, floor K - 3).
struct Small6of14 {
    static constexpr int pickSize = 6;
    static constexpr int poolSize = 14;
    static constexpr std::int32_t storeCapacity = 3003;
    static constexpr std::array<int, 3> passSizes{6, 5, 4};
    static constexpr int prizeFloor = 3;
    static constexpr std::array<int, 3> winLevels{5, 4, 3};
};
struct Small7of13 {
    static constexpr int pickSize = 7;
    static constexpr int poolSize = 13;
    static constexpr std::int32_t storeCapacity = 1716;
    static constexpr std::array<int, 3> passSizes{7, 6, 5};
    static constexpr int prizeFloor = 4;
    static constexpr std::array<int, 3> winLevels{6, 5, 4};
};

template <class P>
DrawOdds bruteForce(const LineBlock<P>& lines) {
    constexpr int K = P::pickSize;
    DrawOdds odds;
    for (int t = K; t >= P::prizeFloor; --t) {
        odds.levels.push_back(LevelOdds{t, 0, 0});
    }
    std::array<int, K> draw{};  // positions 0..N-1: the numbers less one
    for (int k = 0; k < K; ++k) {
        draw[k] = k;
    }
    do {
        ++odds.draws;
        std::array<bool, P::poolSize + 1> drawn{};
        for (const int position : draw) {
            drawn[position + 1] = true;
        }
        std::array<std::int64_t, K + 1> linesHolding{};
        for (std::int32_t r = 0; r < lines.lineCount(); ++r) {
            int hits = 0;
            for (int i = 0; i < K; ++i) {
                hits += drawn[lines.line(r)[i]] ? 1 : 0;
            }
            ++linesHolding[hits];
        }
        bool prize = false;
        for (LevelOdds& level : odds.levels) {
            level.draws += linesHolding[level.level] > 0 ? 1 : 0;
            level.lineWins += static_cast<std::uint64_t>(linesHolding[level.level]);
            prize = prize || linesHolding[level.level] > 0;
        }
        odds.prizeDraws += prize ? 1 : 0;
    } while (nextSubset(draw.data(), K, P::poolSize));
    return odds;
}

template <class P>
DrawOdds analyzed(const LineBlock<P>& lines, EngineKind engine, bool allNumbers) {
    EngineOptions options{engine, 2};
    options.holeLevel = P::prizeFloor;
    options.analysisSubsetsPerThread = 1;
    return analyzeSystem<P>(lines.view(), lines.highest, allNumbers, options).odds;
}

// Random wheels over part of the pool (so that draws also hold numbers no line plays),
// over the whole pool, with repeated lines; each engine, over the lines' numbers and
// over 1..highest.
template <class P>
void expectBruteForceOnRandomWheels() {
    std::mt19937_64 random(P::poolSize * 104729);
    struct Shape {
        int numbers;  // the lines take their numbers from 1..numbers
        int lineCount;
    };
    for (const Shape shape :
         {Shape{P::pickSize, 1}, Shape{P::pickSize + 2, 3}, Shape{P::poolSize - 3, 5},
          Shape{P::poolSize - 1, 12}, Shape{P::poolSize, 1}, Shape{P::poolSize, 40}}) {
        LineBlock<P> lines;
        for (int r = 0; r < shape.lineCount; ++r) {
            std::vector<std::int32_t> all;
            for (int n = 1; n <= shape.numbers; ++n) {
                all.push_back(n);
            }
            std::shuffle(all.begin(), all.end(), random);
            lines.add(std::vector<std::int32_t>(all.begin(), all.begin() + P::pickSize));
        }
        lines.add(std::vector<std::int32_t>(lines.line(0), lines.line(0) + P::pickSize));
        const DrawOdds expected = bruteForce(lines);
        for (const EngineKind engine : {EngineKind::Reference, EngineKind::Fast}) {
            for (const bool allNumbers : {false, true}) {
                SCOPED_TRACE("numbers " + std::to_string(shape.numbers) + ", lines " +
                             std::to_string(lines.lineCount()) + ", fast " +
                             std::to_string(engine == EngineKind::Fast) + ", all numbers " +
                             std::to_string(allNumbers));
                testing::expectSameOdds(expected, analyzed(lines, engine, allNumbers));
            }
        }
    }
}

TEST(DrawOdds, EqualEveryDrawCountedOneByOne) {
    expectBruteForceOnRandomWheels<Small6of14>();
    expectBruteForceOnRandomWheels<Small7of13>();
}

// Every line of the small 6/14 game: each draw is some line, so every draw wins the
// jackpot and every lower level.
TEST(DrawOdds, EveryLineOfTheGameWinsEveryDraw) {
    using P = Small6of14;
    LineBlock<P> lines;
    std::array<int, P::pickSize> index{0, 1, 2, 3, 4, 5};
    do {
        std::vector<std::int32_t> line;
        for (const int position : index) {
            line.push_back(position + 1);
        }
        lines.add(line);
    } while (nextSubset(index.data(), P::pickSize, P::poolSize));
    const DrawOdds odds = analyzed(lines, EngineKind::Fast, false);
    EXPECT_EQ(odds.draws, 3003u);
    EXPECT_EQ(odds.prizeDraws, 3003u);
    for (const LevelOdds& level : odds.levels) {
        EXPECT_EQ(level.draws, 3003u) << "level " << level.level;
    }
}

template <class P>
class RealGameDrawOdds : public ::testing::Test {};
TYPED_TEST_SUITE(RealGameDrawOdds, testing::Games);

// One line of a real game: it holds exactly t drawn numbers in C(K, t) C(N - K, K - t)
// of the C(N, K) draws; no file means no draw wins.
TYPED_TEST(RealGameDrawOdds, OneLineWinsByTheHypergeometricCounts) {
    using P = TypeParam;
    constexpr int K = P::pickSize;
    constexpr int N = P::poolSize;
    for (const int first : {1, N - K + 1}) {
        LineBlock<P> lines;
        std::vector<std::int32_t> line;
        for (int k = 0; k < K; ++k) {
            line.push_back(first + k);
        }
        lines.add(line);
        const DrawOdds odds = analyzed(lines, EngineKind::Fast, false);
        EXPECT_EQ(odds.draws, static_cast<std::uint64_t>(binomial(N, K)));
        std::uint64_t prize = 0;
        ASSERT_EQ(odds.levels.size(), static_cast<std::size_t>(K - P::prizeFloor + 1));
        for (const LevelOdds& level : odds.levels) {
            const auto exact = static_cast<std::uint64_t>(binomial(K, level.level) *
                                                          binomial(N - K, K - level.level));
            EXPECT_EQ(level.draws, exact) << "level " << level.level;
            EXPECT_EQ(level.lineWins, exact) << "level " << level.level;
            prize += exact;
        }
        EXPECT_EQ(odds.prizeDraws, prize);
    }
    const DrawOdds none = analyzed(LineBlock<P>{}, EngineKind::Fast, false);
    EXPECT_EQ(none.draws, static_cast<std::uint64_t>(binomial(N, K)));
    EXPECT_EQ(none.prizeDraws, 0u);
    for (const LevelOdds& level : none.levels) {
        EXPECT_EQ(level.draws, 0u);
        EXPECT_EQ(level.lineWins, 0u);
    }
}

}  // namespace
}  // namespace sysproof
