#include "session/check_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "tests/support/games.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using testing::SmallStore;
using testing::SteppingProcess;

template <class P>
class OpenCheckSessionTest : public ::testing::Test {};
TYPED_TEST_SUITE(OpenCheckSessionTest, testing::Games);

// The session the run-time game opens reads and checks as one over the caller's store.
TYPED_TEST(OpenCheckSessionTest, ABuiltInGameOpensItsOwnCompiledSession) {
    using P = TypeParam;
    constexpr Game game = gameOf<P>();
    SteppingProcess process;
    const EngineOptions engine{EngineKind::Reference, 1};
    OpenedSession opened = openCheckSession(game, 64, process, engine);
    ASSERT_NE(opened.session, nullptr);
    EXPECT_EQ(opened.refusal, SessionRefusal::None);
    EXPECT_EQ(opened.session->game(), game);

    SmallStore<P> small;
    GameCheckSession<P> direct(small.store, process, engine);
    const std::string path = std::string(SYSPROOF_EXAMPLES_DIR) + "/example-" +
                             std::to_string(P::pickSize) + "of" + std::to_string(P::poolSize) +
                             ".txt";
    SilentReadListener listener;
    for (CheckSession* session :
         {static_cast<CheckSession*>(opened.session.get()), static_cast<CheckSession*>(&direct)}) {
        session->read(path, path, listener);
        session->runPasses(nullptr);
    }
    const CheckRecord& mine = opened.session->record();
    const CheckRecord& theirs = direct.record();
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

TEST(OpenCheckSession, AGameTheBuildDoesNotCompileIsRefused) {
    Game other = gameOf<Lotto6of60>();
    other.poolSize = 49;
    other.gameLabel = "6/49";
    SteppingProcess process;
    const OpenedSession opened = openCheckSession(other, 64, process, EngineOptions{});
    EXPECT_EQ(opened.session, nullptr);
    EXPECT_EQ(opened.refusal, SessionRefusal::UnknownGame);
}

}  // namespace
}  // namespace sysproof
