/*
 * Checks, for each supported game, that the run-time route to a check session behaves like the
 * compile-time one. The first test reads the same example file through a session opened from the
 * reserved store and through one built directly on a typed store, then compares the two records.
 * The second shows that a reserved store's analysis and its sessions share the same stored lines.
 */
#include "session/built_in_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "session/check_session.h"
#include "session/game_store.h"
#include "tests/support/games.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using testing::SmallStore;
using testing::SteppingProcess;

template <class P>
class BuiltInGameTest : public ::testing::Test {};
TYPED_TEST_SUITE(BuiltInGameTest, testing::Games);

// The store a program reserves through its built-in game opens sessions that read and
// check as one over the caller's store.
TYPED_TEST(BuiltInGameTest, ItsStoreOpensTheGamesOwnCompiledSession) {
    using P = TypeParam;
    constexpr BuiltInGame builtIn = builtInGame<P>();
    static_assert(builtIn.game == gameOf<P>());
    SteppingProcess process;
    const EngineOptions engine{EngineKind::Reference, 1};
    const std::unique_ptr<GameStore> reserved = builtIn.reserveStore(64);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(reserved->game(), builtIn.game);
    const std::unique_ptr<CheckSession> opened = reserved->openSession(process, engine);
    EXPECT_EQ(opened->game(), builtIn.game);

    // The direct session gets a store of its own, so neither read can disturb the lines of the
    // other.
    SmallStore<P> small;
    GameCheckSession<P> direct(small.store, process, engine);
    const std::string path = std::string(SYSPROOF_EXAMPLES_DIR) + "/example-" +
                             std::to_string(P::pickSize) + "of" + std::to_string(P::poolSize) +
                             ".txt";
    SilentReadListener listener;
    // The cast gives both list elements the type CheckSession*, without which the braced list has
    // no single type to loop over.
    for (CheckSession* session : {opened.get(), static_cast<CheckSession*>(&direct)}) {
        session->read(path, path, listener);
        session->runPasses(nullptr);
    }
    const CheckRecord& mine = opened->record();
    const CheckRecord& theirs = direct.record();
    // Two sessions that both failed to open the file would also agree with each other, so the
    // opening and the count of 3 are checked on their own.
    EXPECT_TRUE(mine.stats.opened);
    EXPECT_EQ(mine.lineCount, 3);
    EXPECT_EQ(mine.lineCount, theirs.lineCount);
    EXPECT_EQ(mine.highestNumber, theirs.highestNumber);
    ASSERT_EQ(mine.passes.size(), 3u);
    ASSERT_EQ(theirs.passes.size(), 3u);
    for (std::size_t pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(mine.passes[pass].tested, theirs.passes[pass].tested) << pass;
        EXPECT_EQ(mine.passes[pass].worst, theirs.passes[pass].worst) << pass;
        EXPECT_EQ(mine.passes[pass].firstBad, theirs.passes[pass].firstBad) << pass;
    }
}

// The store holds the lines it was reserved for and counts the rest, as the game's own
// store does: its check session and its analysis read into one block.
TYPED_TEST(BuiltInGameTest, ItsStoreHoldsTheCapacityItWasReservedFor) {
    using P = TypeParam;
    // Room for 2 lines is one fewer than the example file holds, so its third line is valid but
    // has no place.
    const std::unique_ptr<GameStore> reserved = builtInGame<P>().reserveStore(2);
    ASSERT_NE(reserved, nullptr);
    const testing::TempFile file(testing::exampleFile<P>());
    SilentReadListener listener;
    const CheckRecord read = reserved->analysisStore().read(file.path(), listener);
    EXPECT_EQ(read.stats.validRecords, 3);
    EXPECT_EQ(read.lineCount, 2);
    EXPECT_EQ(reserved->analysisStore().lines().count, 2);
    SteppingProcess process;
    const std::unique_ptr<CheckSession> session = reserved->openSession(process, EngineOptions{});
    // This session has read nothing itself; it finds a system only because the analysis store
    // filled the block they share.
    EXPECT_TRUE(session->storeHoldsSystem());
}

}  // namespace
}  // namespace sysproof
