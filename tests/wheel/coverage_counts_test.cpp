// The search's incremental counts against a count from scratch, over random changes:
// a drift in them would make the search stop on a wheel with holes, or miss one.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/wheel/wheel_brute_force.h"
#include "wheel/coverage_counts.h"

namespace sysproof::wheel {
namespace {

using testing::bruteForceHoles;
using testing::shapeOf;

// A shape in plain numbers: of the given numbers, each set of drawn must share at least hits with
// some line of lineSize. The tests need hits no larger than lineSize or drawn, and lineSize below
// numbers.
struct CountsCase {
    int numbers, lineSize, hits, drawn;
};

class CoverageCountsTest : public ::testing::TestWithParam<CountsCase> {};

// Lines hold numbers from 0 while the brute force reads 1-based numbers, as shapeOf lists them by
// default; hence the + 1.
std::vector<std::int32_t> flat(const std::vector<Line>& lines) {
    std::vector<std::int32_t> out;
    for (const Line& line : lines) {
        for (int i = 0; i < line.size; ++i) {
            out.push_back(line.at[i] + 1);
        }
    }
    return out;
}

// The first k of the shuffled numbers 0..v-1, so they are distinct; k must not exceed v. They are
// sorted again because the shuffle leaves them in any order.
Line randomLine(std::mt19937& random, int v, int k) {
    std::vector<int> all(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(all.begin(), all.end(), random);
    Line line;
    line.size = k;
    for (int i = 0; i < k; ++i) {
        line.at[i] = static_cast<std::uint8_t>(all[static_cast<std::size_t>(i)]);
    }
    sortSmall(line.at.data(), k);
    return line;
}

TEST_P(CoverageCountsTest, HolesFollowEveryChangeAndScoresBoundThem) {
    const CountsCase c = GetParam();
    const WheelShape shape = shapeOf(c.numbers, c.lineSize, c.hits, c.drawn);
    CoverageCounts counts(CountsShape{c.numbers, c.lineSize, c.hits, c.drawn});
    // With T equal to M a draw is a single T-set, so no hole can be counted twice and the scores
    // must match exactly. With T = 2 and M = 3, the hole {1, 2, 3} holds three T-sets of the line
    // {1, 2, 3, 4}, and the scores are only bounds.
    const bool exact = c.hits == c.drawn;
    std::mt19937 random(7);
    std::vector<Line> lines;
    EXPECT_EQ(counts.holes(), bruteForceHoles(shape, {}));
    for (int step = 0; step < 120; ++step) {
        const std::int64_t before = counts.holes();
        // Below three lines a step can only add. So a removal leaves at least two lines, and the
        // modulo by lines.size() is never by zero, here or in the probes at the end.
        const int kind = lines.size() < 3 ? 0 : static_cast<int>(random() % 3);
        if (kind == 0) {
            const Line line = randomLine(random, c.numbers, c.lineSize);
            // The score is a forecast, so it has to be taken before the counts change.
            const std::int64_t gain = counts.gainOfAdding(line);
            counts.add(line);
            lines.push_back(line);
            // The gain counts twice a hole holding two of the line's T-sets, never less.
            if (exact) {
                EXPECT_EQ(gain, before - counts.holes());
            } else {
                EXPECT_GE(gain, before - counts.holes());
            }
        } else if (kind == 1) {
            const std::size_t at = random() % lines.size();
            const std::int64_t loss = counts.lossOfRemoving(lines[at]);
            counts.remove(lines[at]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            if (exact) {
                EXPECT_EQ(loss, counts.holes() - before);
            } else {
                // The loss errs the other way from the gain: it may miss holes that the removal
                // opens, but never reports more than appear.
                EXPECT_LE(loss, counts.holes() - before);
            }
        } else {
            Line& line = lines[random() % lines.size()];
            const int position = static_cast<int>(random() % static_cast<unsigned>(c.lineSize));
            // Redrawn until the line does not hold it, since a line is a set. This ends because
            // each shape has more numbers than a line takes.
            int number = 0;
            do {
                number = static_cast<int>(random() % static_cast<unsigned>(c.numbers));
            } while (line.holds(number));
            // A delta is holes after less holes before, so a replacement that closes holes is
            // negative, while a gain is positive.
            const std::int64_t delta = counts.replaceDelta(line, position, number);
            // The counts must see the line as it was. Only then is the number written and the line
            // sorted, as position refers to the old order.
            counts.replace(line, position, number);
            line.at[position] = static_cast<std::uint8_t>(number);
            sortSmall(line.at.data(), line.size);
            if (exact) {
                EXPECT_EQ(delta, counts.holes() - before);
            }
        }
        // An assertion that ends the test: after one wrong count, each later step would only
        // report the same drift again.
        ASSERT_EQ(counts.holes(), bruteForceHoles(shape, flat(lines))) << "step " << step;
        std::array<std::uint8_t, maxSetSize> hole{};
        if (counts.pickHole(random(), hole.data())) {
            std::vector<std::int32_t> one;
            // A shape whose list is just the picked hole has exactly one draw, so the brute force
            // gives 1 if it is open and 0 if some line covers it.
            WheelShape drawOnly = shapeOf(c.drawn, c.lineSize, c.hits, c.drawn);
            drawOnly.numbers.clear();
            for (int i = 0; i < c.drawn; ++i) {
                drawOnly.numbers.push_back(hole[i] + 1);
            }
            // A picked hole is one: no line meets it in T numbers.
            EXPECT_EQ(bruteForceHoles(drawOnly, flat(lines)), 1);
        } else {
            EXPECT_EQ(counts.holes(), 0);
        }
    }
    // Counted afresh, the same counts: the same holes and the same scores of any line.
    CoverageCounts fresh(CountsShape{c.numbers, c.lineSize, c.hits, c.drawn});
    // Built in one go from the surviving lines, with none of the 120 steps behind it.
    fresh.assign(lines);
    EXPECT_EQ(fresh.holes(), counts.holes());
    for (int probe = 0; probe < 20; ++probe) {
        const Line line = randomLine(random, c.numbers, c.lineSize);
        EXPECT_EQ(fresh.gainOfAdding(line), counts.gainOfAdding(line));
        EXPECT_EQ(fresh.lossOfRemoving(lines[static_cast<std::size_t>(probe) % lines.size()]),
                  counts.lossOfRemoving(lines[static_cast<std::size_t>(probe) % lines.size()]));
    }
    // Without lines each draw is a hole again, C(v, m) of them.
    counts.clear();
    EXPECT_EQ(counts.holes(), bruteForceHoles(shape, {}));
}

// Three shapes have T equal to M and test exact scores; the other five test the bounds. The
// largest has C(16, 4) = 1820 draws, few enough to recount after every step.
INSTANTIATE_TEST_SUITE_P(Shapes, CoverageCountsTest,
                         ::testing::Values(CountsCase{9, 3, 2, 2}, CountsCase{12, 6, 5, 5},
                                           CountsCase{12, 4, 2, 3}, CountsCase{13, 5, 2, 5},
                                           CountsCase{11, 6, 3, 6}, CountsCase{10, 4, 1, 3},
                                           CountsCase{16, 7, 3, 4}, CountsCase{14, 6, 3, 3}));

}  // namespace
}  // namespace sysproof::wheel
