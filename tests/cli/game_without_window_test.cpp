// A game the window's grid cannot show is still checked through the session: the
// headless check needs no layout, only the game's run-time description.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/check_run.h"
#include "core/game.h"
#include "core/lottery_profile.h"
#include "session/check_session.h"
#include "ui/layout.h"

namespace sysproof {
namespace {

// 7 of 35 with prizes from 3 hits: the third pass (5 numbers) has a "win 5" row, which
// the window's grid has no cell for.
constexpr int passSizes[] = {7, 6, 5};
// Each level pairs with the label at the same place in winLabels, and the lowest equals the game's
// prizeFloor; change them together.
constexpr int winLevels[] = {5, 4, 3};
// One title for each entry of passSizes, in the same order.
constexpr std::string_view passTitles[] = {"7 good numbers test", "6 good numbers test",
                                           "5 good numbers test"};
constexpr std::string_view winLabels[] = {"win 5", "win 4", "win 3"};
// A constant at namespace scope, so the reference that RecordedSession::game() returns stays valid
// for the whole run.
constexpr Game sevenOfThirtyFive{
    .programName = "sysproof35",
    .gameLabel = "7/35",
    .pickSize = 7,
    .poolSize = 35,
    .storeCapacity = 6724520,
    .passSizes = passSizes,
    .prizeFloor = 3,
    .winLevels = winLevels,
    .formatHelpText = "",
    .exampleLines = {"1,2,3,4,5,6,7,8", "", ""},
    .passPlanText = "",
    .limitationText = "",
    .passTitles = passTitles,
    .winLabels = winLabels,
};

// Hands out a record as a session of the game would leave it, without an engine.
class RecordedSession final : public CheckSession {
  public:
    // The finished record is kept apart from the visible one, which starts empty and is filled in
    // the steps of a real check: read() first, then runPasses().
    explicit RecordedSession(CheckRecord record) : prepared_(std::move(record)) {}

    const Game& game() const override { return sevenOfThirtyFive; }
    // Only the visible record is emptied. The prepared one stays, so the session can be read
    // again.
    void clear() override { record_ = CheckRecord{}; }
    // Opens no file: the real path and the listener are ignored, and the shown path goes into the
    // record. The passes are taken out, so they can be seen only after runPasses().
    const CheckRecord& read(const std::string&, std::string shownPath, ReadListener&) override {
        record_ = prepared_;
        record_.passes.clear();
        record_.file = std::move(shownPath);
        return record_;
    }
    // All passes are in the record before the first one is announced, then they are reported in
    // order. A null listener is allowed and skips the announcements.
    const CheckRecord& runPasses(PassListener* listener) override {
        record_.passes = prepared_.passes;
        for (std::size_t pass = 0; pass < record_.passes.size(); ++pass) {
            if (listener != nullptr) {
                listener->passEnded(static_cast<int>(pass), record_.passes[pass]);
            }
        }
        return record_;
    }
    const CheckRecord& record() const override { return record_; }
    bool storeEmpty() const override { return !record_.hasSystem(); }
    bool storeHoldsSystem() const override { return record_.hasSystem(); }

  private:
    CheckRecord prepared_;
    CheckRecord record_;
};

// With 9 as the highest number, the tested counts are the ways to choose 7, 6 and 5 of 9: 36, 84
// and 126. The list after them starts at 1 hit, so its fifth value feeds the "win 5" row: 21, 18
// and 6. Only the last pass has a bad combination, hence the two dashes in the report.
CheckRecord checkedWheel() {
    CheckRecord record;
    record.stats.opened = true;
    record.stats.records = 2;
    record.stats.validRecords = 2;
    record.lineCount = 2;
    record.highestNumber = 9;
    record.passes = {
        {7, 36, {0, 0, 0, 0, 21, 14, 1}, {}, 0.0},
        {6, 84, {0, 0, 0, 15, 18, 3, 0}, {}, 0.0},
        {5, 126, {0, 0, 10, 20, 6, 0, 0}, {1, 2, 3, 4, 9}, 0.0},
    };
    return record;
}

// The built-in games are the counterpart: they show that the empty result comes from this game and
// not from a layout function that always gives none.
TEST(GameWithoutWindow, HasNoLayoutWhileTheBuiltInGamesHaveTheirs) {
    EXPECT_FALSE(mainWindowLayout(sevenOfThirtyFive).has_value());
    EXPECT_TRUE(mainWindowLayout(gameOf<Lotto7of39>()).has_value());
    EXPECT_TRUE(mainWindowLayout(gameOf<Lotto6of60>()).has_value());
}

// Runs the same record through the text report and the JSON. "wheel.txt" need not exist, because
// the session reads nothing from disk.
TEST(GameWithoutWindow, IsCheckedAndReportedFromTheRecord) {
    struct Case {
        bool json;
        std::vector<std::string> expected;  // pieces of the answer, in order
    };
    const Case cases[] = {
        {false,
         {"sysproof35: check of a 7/35 system",
          "win 5                           21                    18                    6\n",
          "first bad combination           -                     -                     1 2 3 4 "
          "9\n"}},
        {true, {"\"game\": \"7/35\"", "\"firstBad\":[1,2,3,4,9]", "\"labels\": {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? "json" : "report");
        RecordedSession session(checkedWheel());
        PassProgress progress;
        std::ostringstream out;
        std::ostringstream err;
        const int status = runHeadlessCheck(CheckOptions{"wheel.txt", c.json}, session, progress,
                                            HeadlessStreams{out, err, false});
        EXPECT_EQ(status, exitChecked) << err.str();
        const std::string answer = out.str();
        std::size_t at = 0;
        for (const std::string& piece : c.expected) {
            const std::size_t found = answer.find(piece, at);
            EXPECT_NE(found, std::string::npos) << piece << "\n" << answer;
            // Moving the start forward makes the order of the pieces count. After a missing piece
            // it stays where it was, so the later pieces are still checked.
            at = found == std::string::npos ? at : found;
        }
        // The pieces alone could sit in broken JSON, so the whole answer must parse as well.
        if (c.json) {
            EXPECT_TRUE(nlohmann::json::accept(answer));
        }
    }
}

}  // namespace
}  // namespace sysproof
