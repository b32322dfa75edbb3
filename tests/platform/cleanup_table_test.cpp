#include "platform/cleanup_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace sysproof::platform {
namespace {

using Published = std::set<std::pair<int, std::string>>;

template <std::size_t TextSize>
Published published(const CleanupTable<TextSize>& table) {
    Published seen;
    table.forEachPublished([&](int key, const char* text) { seen.emplace(key, text); });
    return seen;
}

// The handler removes exactly the files whose slots are held, with the key each was
// claimed with; a released slot is neither removed nor lost to the next output.
TEST(CleanupTable, HandlerSeesHeldSlotsAndReleasedOnesServeAgain) {
    CleanupTable<16> table;
    int slots[CleanupTable<16>::slotCount];
    for (int i = 0; i < CleanupTable<16>::slotCount; ++i) {
        slots[i] = table.claim(i + 3, "tmp" + std::to_string(i));
        ASSERT_NE(slots[i], CleanupTable<16>::noSlot);
    }
    // Every slot held: the next output is written all the same, only not cleaned up.
    EXPECT_EQ(table.claim(0, "one too many"), CleanupTable<16>::noSlot);

    table.release(slots[2]);
    EXPECT_EQ(slots[2], CleanupTable<16>::noSlot);
    table.release(slots[2]);  // a second release of the same output frees nothing else
    EXPECT_EQ(published(table).size(), std::size_t{CleanupTable<16>::slotCount - 1});
    EXPECT_EQ(published(table).count({5, "tmp2"}), 0u);
    EXPECT_EQ(published(table).count({6, "tmp3"}), 1u);

    const int again = table.claim(0, "again");
    ASSERT_NE(again, CleanupTable<16>::noSlot);
    EXPECT_EQ(published(table).count({0, "again"}), 1u);
}

// A text that would not fit with its ending zero is refused, never cut short: a cut
// name could remove some other file.
TEST(CleanupTable, TextThatDoesNotFitIsRefused) {
    CleanupTable<8> table;
    EXPECT_EQ(table.claim(1, "12345678"), CleanupTable<8>::noSlot);
    EXPECT_TRUE(published(table).empty());
    EXPECT_NE(table.claim(1, "1234567"), CleanupTable<8>::noSlot);
    EXPECT_EQ(published(table), (Published{{1, "1234567"}}));
}

}  // namespace
}  // namespace sysproof::platform
