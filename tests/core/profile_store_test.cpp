/*
 * Checks the constants of the two lottery profiles, then runs typed tests for each game type in
 * Games on how a SystemStore behaves over a small block and at full capacity. One test fills ten
 * lines and resets the store; the other reserves the full-size store and reads only its last line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "session/built_in_game.h"
#include "tests/support/games.h"

namespace sysproof {
namespace {

TEST(Profiles, NumbersOfBothGames) {
    EXPECT_EQ(Lotto7of39::storeCapacity, binomial(39, 7));
    EXPECT_EQ(Lotto6of60::storeCapacity, binomial(60, 6));
    EXPECT_EQ(Lotto7of39::gameLabel, "7/39");
    EXPECT_EQ(Lotto6of60::gameLabel, "6/60");
    EXPECT_EQ(Lotto7of39::passPlanText,
              "We will read all your data, find how many numbers you use, generate all "
              "combinations  and test it for 7,6 and 5 good numbers. We believe that this info "
              "will be helpfull to you.");
    EXPECT_EQ(Lotto6of60::limitationText,
              "You have only one limitation, 6 numbers in combination from total 60 numbers. ");
}

template <class P>
class StoreTest : public ::testing::Test {};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(StoreTest, Games);

TYPED_TEST(StoreTest, ResetKeepsOldLinesInTheBlock) {
    using P = TypeParam;
    std::vector<std::int32_t> block(10 * P::pickSize, 0);
    SystemStore<P> store(block.data(), 10);
    EXPECT_EQ(store.lineCount(), 0);
    EXPECT_EQ(store.highestNumber(), 0);
    std::int32_t line[P::pickSize];
    for (int i = 0; i < P::pickSize; ++i) {
        line[i] = i + 1;
    }
    for (int r = 0; r < 10; ++r) {
        store.appendLine(line);
    }
    // Gives reset a highest number other than 0 to clear, just as the ten appended lines give it a
    // line count to clear.
    store.raiseHighestNumber(P::pickSize);
    EXPECT_TRUE(store.full());
    store.reset();
    EXPECT_EQ(store.lineCount(), 0);
    EXPECT_EQ(store.highestNumber(), 0);
    EXPECT_EQ(block[9 * P::pickSize], 1);  // old line 10 still there, unread
    line[0] = 0;
    line[0] = 1;
    store.appendLine(line);
    EXPECT_EQ(store.lines().count, 1);
    EXPECT_EQ(store.lines().stride, P::pickSize);
}

TYPED_TEST(StoreTest, FullSizeReservationIsZeroAndLazy) {
    using P = TypeParam;
    const std::unique_ptr<BuiltInGameStore<P>> reserved = reserveBuiltInStore<P>();
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(reserved->systemStore().capacity(), P::storeCapacity);
    const std::int32_t* last = reserved->systemStore().line(P::storeCapacity);
    EXPECT_EQ(last[P::pickSize - 1], 0);
}

}  // namespace
}  // namespace sysproof
