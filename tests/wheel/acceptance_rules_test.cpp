// The rules a local search takes a move by: what each lets through and what it holds back.

#include <gtest/gtest.h>

#include "wheel/acceptance_rules.h"

namespace sysproof::wheel {
namespace {

TEST(TabuListTest, ANumberMayNotComeBackForItsTenureUnlessTheHolesAreFewerThanEver) {
    TabuList tabu;
    tabu.reset(3, 10);
    tabu.forbid(1, 4, 100);
    struct Case {
        int line, number;
        std::int64_t step, next, fewestEver;
        bool allowed;
    };
    const Case cases[] = {
        {1, 4, 101, 5, 5, false},                         // within its tenure
        {1, 4, 100 + TabuList::tenure - 1, 5, 5, false},  // the last move it is held back
        {1, 4, 100 + TabuList::tenure, 5, 5, true},       // back once the tenure is over
        {1, 4, 101, 4, 5, true},                          // fewer holes than ever
        {0, 4, 101, 5, 5, true},                          // another line
        {1, 5, 101, 5, 5, true},                          // another number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tabu.allows(c.line, c.number, c.step, c.next, c.fewestEver), c.allowed)
            << "line " << c.line << " number " << c.number << " step " << c.step;
    }
}

TEST(LateAcceptanceTest, TakesNoWorseThanNowOrThanItsLengthOfMovesAgo) {
    LateAcceptance late(10);
    EXPECT_TRUE(late.accepts(8, 8, 0));    // no worse than now
    EXPECT_TRUE(late.accepts(8, 10, 0));   // no worse than the start, its length ago
    EXPECT_FALSE(late.accepts(8, 11, 0));  // worse than both
    for (std::int64_t step = 0; step < LateAcceptance::length; ++step) {
        late.record(step, 6);
    }
    // A length of moves later the start is forgotten: only 6 ago, or now.
    EXPECT_FALSE(late.accepts(5, 7, LateAcceptance::length));
    EXPECT_TRUE(late.accepts(5, 6, LateAcceptance::length));
}

TEST(AnnealingTest, TakesEveryMoveThatOpensNoHoleAndFewerBadOnesAsItCools) {
    Random random(3);
    Annealing annealing(false, 100);
    for (std::int64_t step = 0; step < 1000; ++step) {
        EXPECT_TRUE(annealing.accepts(0, step, random));
        EXPECT_TRUE(annealing.accepts(-3, step, random));
    }
    const auto taken = [&](std::int64_t from) {
        int count = 0;
        for (std::int64_t step = from; step < from + 2000; ++step) {
            count += annealing.accepts(1, step, random) ? 1 : 0;
        }
        return count;
    };
    const int early = taken(0);
    const int late = taken(100 * 400);  // 400 sweeps on: the temperature a fiftieth of the first
    EXPECT_GT(early, 0);
    EXPECT_LT(late, early / 4);
}

}  // namespace
}  // namespace sysproof::wheel
