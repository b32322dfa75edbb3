// The figures the analysis shows: a share is all or nothing only when it is exactly
// that, odds read "1 in X", counts are grouped and singular where they are one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/analyze_figures.h"

namespace sysproof {
namespace {

TEST(AnalyzeFigures, ShareIsAllOrNothingOnlyWhenExact) {
    struct Case {
        std::uint64_t part;
        std::uint64_t whole;
        int digits;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 10, 2, "0.00%"},
        {10, 10, 2, "100.00%"},
        {0, 0, 2, "0.00%"},
        // 749 of the 50,063,860 sets fail: the rest is not all of them.
        {50063860 - 749, 50063860, 2, ">99.99%"},
        {749, 50063860, 2, "<0.01%"},
        {1, 3, 2, "33.33%"},
        {1, 1000, 2, "0.10%"},
        {9999, 10000, 2, "99.99%"},
        {999, 1000, 1, "99.9%"},
        {9996, 10000, 1, ">99.9%"},
        {4, 10000, 1, "<0.1%"},
        {5, 10000, 1, "0.1%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(figures::share(c.part, c.whole, c.digits), c.text) << c.part << " of " << c.whole;
    }
}

TEST(AnalyzeFigures, OddsCountsAndMeans) {
    EXPECT_EQ(figures::oneIn(0, 100), "no draw");
    EXPECT_EQ(figures::oneIn(100, 100), "every draw");
    EXPECT_EQ(figures::oneIn(1038707, 15380937), "1 in 14.8 draws");
    EXPECT_EQ(figures::oneIn(8, 15380937), "1 in 1,922,617 draws");
    EXPECT_EQ(figures::draws(1), "1 draw");
    EXPECT_EQ(figures::draws(1038707), "1,038,707 draws");
    EXPECT_EQ(figures::grouped(50063860), "50,063,860");
    EXPECT_EQ(figures::grouped(999), "999");
    EXPECT_EQ(figures::counted(1, "line", "lines"), "1 line");
    EXPECT_EQ(figures::counted(0, "line", "lines"), "0 lines");
    EXPECT_EQ(figures::mean(0.0, 3), "0.000");
    EXPECT_EQ(figures::mean(0.0004, 3), "<0.001");
    EXPECT_EQ(figures::mean(2.8554, 3), "2.855");
}

}  // namespace
}  // namespace sysproof
