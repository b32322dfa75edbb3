// What a wheel won in past draws, against a brute force that walks every line of every
// draw with sets and the tier list itself: random wheels and histories of small games of
// each shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "core/draw_history.h"
#include "tests/support/draws_brute_force.h"
#include "verify/draw_results.h"

namespace sysproof {
namespace {

using ::sysproof::testing::bruteForceDraws;
using ::sysproof::testing::DrawsByHand;

// -1 for any extra hits, as anyExtraHits.
struct Tier {
    int main;
    int extras;
};

// The order of the tiers is kept, because results name a tier by its position in this list: a
// bestTier of 1 means the second entry.
std::vector<PrizeTier> prizeTiersOf(const std::vector<Tier>& tiers) {
    std::vector<PrizeTier> prizes;
    for (const Tier& tier : tiers) {
        prizes.push_back(PrizeTier{tier.main, tier.extras < 0 ? anyExtraHits : tier.extras});
    }
    return prizes;
}

// Draws until the set holds count numbers; the set drops repeats and hands them back in ascending
// order. The pool less the avoided numbers must hold at least count numbers, or the loop never
// ends.
std::vector<std::int32_t> distinct(std::mt19937& random, int count, int pool,
                                   const std::set<std::int32_t>& avoid = {}) {
    std::set<std::int32_t> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        const auto n = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(pool));
        if (avoid.count(n) == 0) {
            chosen.insert(n);
        }
    }
    return {chosen.begin(), chosen.end()};
}

struct GameCase {
    // Becomes part of the test's name through the generator at the instantiation, so it must be
    // unique and hold only letters and digits.
    const char* name;
    GameShape shape;
    std::vector<Tier> tiers;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of GameCase.
void PrintTo(const GameCase& c, std::ostream* out) {
    *out << c.name;
}

// The parameterised runs are registered as Games/DrawResultsTest, which keeps them apart from the
// plain tests below that use the same suite name.
class DrawResultsTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(DrawResultsTest, AgreesWithTheBruteForce) {
    const GameCase& game = GetParam();
    const GameShape& shape = game.shape;
    // Lines carry extras only when these come from a pool of their own. In a game such as {4, 15,
    // 1, 0} the draw has one extra number, taken from the main pool, and a line is just its 4 main
    // numbers.
    const int lineExtras = shape.hasSecondPool() ? shape.extraCount : 0;
    const int extraPool = shape.hasSecondPool() ? shape.secondPool : shape.poolSize;
    // A fixed seed, so a failure reported by round and draw comes back on the next run.
    std::mt19937 random(29);
    for (int round = 0; round < 20; ++round) {
        const int lineCount = 1 + static_cast<int>(random() % 12);
        std::vector<std::vector<std::int32_t>> mains;
        std::vector<std::vector<std::int32_t>> extras;
        // The same lines twice: mains and extras apart for the brute force, and here row after
        // row, each with its main numbers first and then its extras.
        std::vector<std::int32_t> flat;
        for (int r = 0; r < lineCount; ++r) {
            mains.push_back(distinct(random, shape.pickSize, shape.poolSize));
            extras.push_back(lineExtras > 0 ? distinct(random, lineExtras, extraPool)
                                            : std::vector<std::int32_t>{});
            flat.insert(flat.end(), mains.back().begin(), mains.back().end());
            flat.insert(flat.end(), extras.back().begin(), extras.back().end());
        }
        DrawHistory history(shape);
        // From 0 to 59 draws, so a round may also compare an empty history.
        const int drawCount = static_cast<int>(random() % 60);
        for (int d = 0; d < drawCount; ++d) {
            std::vector<std::int32_t> numbers = distinct(random, shape.pickSize, shape.poolSize);
            // An extra from the main pool cannot repeat a main number of its draw, while one from
            // a second pool may equal a main number.
            const std::set<std::int32_t> taken =
                !shape.hasSecondPool() ? std::set<std::int32_t>(numbers.begin(), numbers.end())
                                       : std::set<std::int32_t>{};
            const std::vector<std::int32_t> drawnExtras =
                shape.extraCount > 0 ? distinct(random, shape.extraCount, extraPool, taken)
                                     : std::vector<std::int32_t>{};
            numbers.insert(numbers.end(), drawnExtras.begin(), drawnExtras.end());
            history.add(numbers.data(), DrawLabel{}, d + 1);
        }
        // The view points into flat, so flat must be complete by now and outlive it. The row width
        // has to match the filling above: 5 + 2 = 7 for FiveOf20TwoOf6, but 4 for
        // FourOf15PlusBonus.
        const WheelLines wheel{LinesView{flat.data(), lineCount, shape.pickSize + lineExtras},
                               shape.pickSize, lineExtras};
        const DrawResults got = evaluateDraws(wheel, history, prizeTiersOf(game.tiers));
        const DrawsByHand want = bruteForceDraws(mains, extras, history, prizeTiersOf(game.tiers));

        // Fatal on a mismatch, since the loop below indexes the results by draw.
        ASSERT_EQ(got.drawCount, drawCount);
        for (std::int32_t d = 0; d < drawCount; ++d) {
            EXPECT_EQ(got.bestTier[static_cast<std::size_t>(d)],
                      want.bestTier[static_cast<std::size_t>(d)])
                << "round " << round << " draw " << d;
            const auto lines = got.linesOfDraw(d);
            EXPECT_EQ(std::vector<std::int32_t>(lines.begin(), lines.end()),
                      want.linesPerTier[static_cast<std::size_t>(d)])
                << "round " << round << " draw " << d;
        }
        EXPECT_EQ(got.drawsPerTier, want.drawsPerTier) << "round " << round;
        EXPECT_EQ(got.drawsWithoutPrize, want.withoutPrize) << "round " << round;
        EXPECT_EQ(got.longestDryRun, want.longestDryRun) << "round " << round;
        EXPECT_EQ(got.mostWinningLine, want.mostWinningLine) << "round " << round;
        EXPECT_EQ(got.mostWinningLineWins, want.mostWins) << "round " << round;
    }
}

// The shapes cover no extras, a bonus from the main pool and a second pool. An extras value of -1
// lets one tier take every extra count: in the last game {3, -1} covers 3 main hits with or
// without the extra, while 1 main hit without the extra fits no tier.
INSTANTIATE_TEST_SUITE_P(
    Games, DrawResultsTest,
    ::testing::Values(
        GameCase{"SixOf20", {6, 20, 0, 0}, {{6, 0}, {5, 0}, {4, 0}, {3, 0}}},
        GameCase{"ThreeOf12FloorOne", {3, 12, 0, 0}, {{3, 0}, {2, 0}, {1, 0}}},
        GameCase{"FourOf15PlusBonus", {4, 15, 1, 0}, {{4, 0}, {3, 1}, {3, 0}, {2, 1}, {2, 0}}},
        GameCase{"FiveOf20TwoOf6",
                 {5, 20, 2, 6},
                 {{5, 2}, {5, 1}, {5, 0}, {4, 2}, {4, -1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        GameCase{"ThreeOf12OneOf4AnyExtraFirst",
                 {3, 12, 1, 4},
                 {{3, -1}, {2, 1}, {2, 0}, {1, 1}, {0, 1}}}),
    [](const ::testing::TestParamInfo<GameCase>& param) { return std::string(param.param.name); });

// The run without a prize and the line that won most often, worked by hand.
TEST(DrawResultsTest, TheLongestDryRunAndTheFirstOfEqualLines) {
    const GameShape shape{3, 9, 0, 0};
    // Line 2 wins exactly as often as line 3 (once each); line 1 never.
    std::vector<std::int32_t> flat = {7, 8, 9, 1, 2, 3, 4, 5, 6};
    // Three rows of 3 numbers, indexed from 0 in the results: {7, 8, 9} is 0, {1, 2, 3} is 1 and
    // {4, 5, 6} is 2.
    const WheelLines wheel{LinesView{flat.data(), 3, 3}, 3, 0};
    DrawHistory history(shape);
    const std::vector<std::vector<std::int32_t>> draws = {{1, 2, 4}, {1, 4, 7}, {1, 5, 7},
                                                          {2, 5, 8}, {4, 5, 9}, {3, 6, 9}};
    for (std::size_t d = 0; d < draws.size(); ++d) {
        history.add(draws[d].data(), DrawLabel{}, static_cast<std::int64_t>(d + 1));
    }
    const std::vector<PrizeTier> tiers = {{3, 0}, {2, 0}};
    const DrawResults results = evaluateDraws(wheel, history, tiers);
    // Draw 0 shares 1 and 2 with row 1, and draw 4 shares 4 and 5 with row 2; both are two hits,
    // tier index 1. No row has more than one hit in the other draws, which gives -1.
    EXPECT_EQ(results.bestTier, (std::vector<std::int8_t>{1, -1, -1, -1, 1, -1}));
    EXPECT_EQ(results.drawsWithoutPrize, 4);
    // Draws 1 to 3 form the longest run; the last draw is a run of one and must not replace it.
    EXPECT_EQ(results.longestDryRun, 3);
    EXPECT_EQ(results.longestDryRunFirst, 1);
    // Rows 1 and 2 have one win each, and the tie goes to the lower index.
    EXPECT_EQ(results.mostWinningLine, 1);
    EXPECT_EQ(results.mostWinningLineWins, 1);
}

// With an empty history the counts are 0, and the fields that name a draw or a line hold -1, since
// 0 would be a valid index.
TEST(DrawResultsTest, NoDrawAndNoWin) {
    std::vector<std::int32_t> flat = {1, 2, 3};
    const WheelLines wheel{LinesView{flat.data(), 1, 3}, 3, 0};
    const DrawHistory history(GameShape{3, 9, 0, 0});
    const std::vector<PrizeTier> tiers = {{3, 0}};
    const DrawResults results = evaluateDraws(wheel, history, tiers);
    EXPECT_EQ(results.drawCount, 0);
    EXPECT_EQ(results.longestDryRun, 0);
    EXPECT_EQ(results.longestDryRunFirst, -1);
    EXPECT_EQ(results.mostWinningLine, -1);
}

}  // namespace
}  // namespace sysproof
