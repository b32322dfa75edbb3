/*
 * Checks the literal coverage pass against results small enough to count by hand. A fixture
 * flattens its lines into one block and keeps the largest number; its run method clears a result
 * and gives a view of that block to the Reference engine on one thread. The tests then compare the
 * number of subsets tested, the counts of the worst subset and the place where a bad one stops the
 * pass.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "verify/coverage_pass.h"

namespace sysproof {
namespace {

template <class P>
struct Fixture {
    std::vector<std::int32_t> block;
    std::int32_t highest = 0;
    Fixture(std::initializer_list<std::initializer_list<int>> lines) {
        for (const auto& line : lines) {
            for (int n : line) {
                block.push_back(n);
                highest = n > highest ? n : highest;
            }
        }
    }
    LinesView view() const {
        return LinesView{block.data(), static_cast<std::int32_t>(block.size() / P::pickSize),
                         P::pickSize};
    }
    PassResults run(int j) const {
        PassResults results;
        resetPassResults<P>(results);
        runCoveragePass<P>(j, view(), highest, results,
                           EngineOptions{EngineKind::Reference, 1, nullptr});
        return results;
    }
};

TEST(ReferenceEngine, WorkedExampleTwoNearLines) {
    Fixture<Lotto7of39> f{{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}};
    struct Row {
        int j, tested, w7, w6, w5, w4;
    };
    // For j = 7 all C(8, 7) = 8 subsets are tested, and {2..8} shares six numbers with each line,
    // hence w6 = 2.
    for (Row row : {Row{7, 8, 0, 2, 0, 0}, Row{6, 28, 0, 0, 2, 0}, Row{5, 56, 0, 0, 0, 2}}) {
        const PassResults r = f.run(row.j);
        EXPECT_EQ(r.testedCount, row.tested) << row.j;
        EXPECT_EQ(r.worst[7], row.w7) << row.j;
        EXPECT_EQ(r.worst[6], row.w6) << row.j;
        EXPECT_EQ(r.worst[5], row.w5) << row.j;
        EXPECT_EQ(r.worst[4], row.w4) << row.j;
        EXPECT_FALSE(r.stoppedAtBadSubset());
    }
}

TEST(ReferenceEngine, BadStopsInBothGames) {
    Fixture<Lotto7of39> f7{{1, 2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14, 15}};
    const PassResults r = f7.run(7);
    // Subsets starting 1, 2, 3 and then 4, 5, 6 or 7 number 165 + 120 + 84 + 56 = 425; the next
    // one shares only three numbers with either line.
    EXPECT_EQ(r.testedCount, 426);
    // Slot 0 of firstBad is skipped: the numbers start at index 1.
    EXPECT_EQ(std::vector<int>(r.firstBad.begin() + 1, r.firstBad.end()),
              (std::vector<int>{1, 2, 3, 8, 9, 10, 11}));
    EXPECT_EQ(f7.run(5).testedCount, 39);
    Fixture<Lotto6of60> f6{{1, 2, 3, 4, 5, 6}, {9, 10, 11, 12, 13, 14}};
    const PassResults r6 = f6.run(4);
    // 11 + 10 + 9 + 8 = 38 subsets start 1, 2 and then 3, 4, 5 or 6; the 39th shares two numbers
    // with the first line and none with the second.
    EXPECT_EQ(r6.testedCount, 39);
    EXPECT_EQ(std::vector<int>(r6.firstBad.begin() + 1, r6.firstBad.begin() + 5),
              (std::vector<int>{1, 2, 7, 8}));
    for (int slot = 1; slot <= Lotto6of60::pickSize; ++slot) {
        EXPECT_EQ(r6.worst[slot], 0);
    }
}

}  // namespace
}  // namespace sysproof
