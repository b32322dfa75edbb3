// The symmetric wheels: they hold, the permutation of cycles maps each onto itself, and
// the cycle lengths tried are those that fit the numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/wheel/wheel_brute_force.h"
#include "wheel/lower_bound.h"
#include "wheel/orbit_search.h"

namespace sysproof::wheel {
namespace {

using testing::bruteForceHoles;
using testing::shapeOf;

struct OrbitCase {
    int numbers, lineSize, hits, order;
    std::int64_t atMost;  // lines a working search finds
};

class OrbitSearchTest : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(OrbitSearchTest, FindsAWheelThatHoldsAndIsMappedOntoItself) {
    const OrbitCase c = GetParam();
    OrbitSearchInput input;
    input.shape = CountsShape{c.numbers, c.lineSize, c.hits, c.hits};
    input.order = c.order;
    input.floor = lowerBound(c.numbers, c.lineSize, Guarantee{c.hits, c.hits});
    input.seed = 3;
    input.steps = 2000000;
    const OrbitSearchOutcome found = searchOrbitWheel(input, [] { return false; });
    ASSERT_FALSE(found.lines.empty());
    EXPECT_LE(static_cast<std::int64_t>(found.lines.size()), c.atMost);
    EXPECT_EQ(found.scored, found.steps * c.order);

    const WheelShape shape = shapeOf(c.numbers, c.lineSize, c.hits, c.hits);
    std::vector<std::int32_t> numbers;
    const int cycles = c.numbers / c.order;
    for (const Line& line : found.lines) {
        ASSERT_EQ(line.size, c.lineSize);
        Line image = line;
        for (int i = 0; i < c.lineSize; ++i) {
            numbers.push_back(line.at[i] + 1);
            const int n = line.at[i];
            image.at[i] = static_cast<std::uint8_t>(
                n < cycles * c.order ? n / c.order * c.order + (n % c.order + 1) % c.order : n);
        }
        std::sort(image.at.begin(), image.at.begin() + image.size);
        EXPECT_NE(std::find(found.lines.begin(), found.lines.end(), image), found.lines.end());
        EXPECT_EQ(std::count(found.lines.begin(), found.lines.end(), line), 1);
    }
    EXPECT_EQ(bruteForceHoles(shape, numbers), 0);
}

// Cyclic planes (one cycle), an affine plane (three cycles, lines the shift fixes), two
// cycles and a fixed number, triples.
INSTANTIATE_TEST_SUITE_P(Shapes, OrbitSearchTest,
                         ::testing::Values(OrbitCase{7, 3, 2, 7, 7}, OrbitCase{13, 4, 2, 13, 13},
                                           OrbitCase{9, 3, 2, 3, 13}, OrbitCase{11, 4, 2, 5, 15},
                                           OrbitCase{10, 4, 3, 5, 40}));

TEST(OrbitSearchTest, TriesEveryCycleLengthThatFitsAndStopsWhenAsked) {
    for (const int v : {7, 12, 22, 31}) {
        const std::vector<int> orders = orbitOrders(v);
        std::vector<int> fitting;
        for (int d = 2; d <= v; ++d) {
            if (v % d <= 1) {
                fitting.push_back(d);
            }
        }
        std::vector<int> sorted = orders;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, fitting) << v;
    }
    EXPECT_EQ(orbitOrders(22).front(), 11);  // two cycles before one or many

    // Asked to stop at once: no wheel, within the first check.
    OrbitSearchInput input;
    input.shape = CountsShape{22, 6, 3, 3};
    input.order = 11;
    input.floor = 77;
    input.steps = 1000000;
    const OrbitSearchOutcome stopped = searchOrbitWheel(input, [] { return true; });
    EXPECT_TRUE(stopped.lines.empty());
    EXPECT_LE(stopped.steps, 1024);
}

}  // namespace
}  // namespace sysproof::wheel
