/*
 * Runs verifications on small systems and compares what the window, the process and the pass
 * listener are told. Where lines are needed, a LoadedStore holds them and runChecked starts a
 * session on it with a Recorder, whose call log is then compared, often including its order.
 * Scripted clock readings make the shown times predictable. Longer expected logs are joined from
 * small pieces with the local operator+.
 */
#include "ui/verification_run.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/games.h"
#include "tests/support/recording_window.h"

namespace sysproof {
namespace {

// One log for the window, the process and the observer, so that the order of their
// calls relative to one another is what the tests compare.
class Recorder final : public testing_support::RecordingWindow,
                       public ProcessPort,
                       public PassListener {
  public:
    struct Observed {
        int passIndex;
        int subsetSize;
        std::int32_t testedCount;
        double seconds;
    };

    std::vector<Observed> observed;
    std::vector<double> clock;  // readings handed out in turn, the last one repeated

    void setPriorityClass(PriorityClass priority) override {
        calls.push_back(priority == PriorityClass::High ? "priority high" : "priority normal");
    }
    double steadySeconds() override {
        calls.push_back("clock");
        // Running out of readings is no error: {1.0, 3.5} gives 1.0, then 3.5 for each later call,
        // so the first pass takes 2.5 seconds and the following ones 0.
        const double reading =
            clock.empty() ? 0.0 : clock[next_ < clock.size() ? next_ : clock.size() - 1];
        ++next_;
        return reading;
    }
    void passEnded(int passIndex, const PassRecord& pass) override {
        calls.push_back("observer " + std::to_string(passIndex));
        observed.push_back({passIndex, pass.size, pass.tested, pass.seconds});
    }

    std::vector<std::string> textsOnly() const {
        std::vector<std::string> texts;
        for (const std::string& call : calls) {
            if (call.rfind("text ", 0) == 0) {
                texts.push_back(call);
            }
        }
        return texts;
    }

    bool wroteControl(int controlId) const {
        // The trailing space ends the number, so that looking for 105 does not match a call for
        // 1053.
        const std::string prefix = "text " + std::to_string(controlId) + " ";
        for (const std::string& call : calls) {
            if (call.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

  private:
    std::size_t next_ = 0;
};

// Keeps the number block together with the store that works on it. The block must be declared
// first: members are initialised in declaration order, and the store's constructor is given
// block.data().
template <class P>
struct LoadedStore {
    std::vector<std::int32_t> block;
    SystemStore<P> store;

    LoadedStore(std::initializer_list<std::initializer_list<std::int32_t>> lines)
        : block(lines.size() * P::pickSize, 0),
          store(block.data(), static_cast<std::int32_t>(lines.size())) {
        // A line may list more numbers than the game picks; the first pickSize count.
        for (const auto& line : lines) {
            EXPECT_GE(line.size(), static_cast<std::size_t>(P::pickSize));
            store.appendLine(line.begin());
            // Takes the last number that counts as the line's highest, so lines must be listed in
            // ascending order. For 1 to 7, a game that picks six passes 6 here, not 7.
            store.raiseHighestNumber(line.begin()[P::pickSize - 1]);
        }
    }
};

// Builds the log entries for cells in the order given: 1080 with "0.25 sec" becomes "text 1080
// [0.25 sec]". The format has to match the recorder's entries character for character.
std::vector<std::string> texts(std::initializer_list<std::pair<int, std::string_view>> cells) {
    std::vector<std::string> out;
    for (const auto& [id, text] : cells) {
        out.push_back("text " + std::to_string(id) + " [" + std::string(text) + "]");
    }
    return out;
}

// Entries for neighbouring cells set to an empty text, as a pass without a bad subset writes them:
// emptyTexts(1060, 5) covers 1060 to 1064.
std::vector<std::string> emptyTexts(int first, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) {
        out.push_back("text " + std::to_string(first + k) + " []");
    }
    return out;
}

// The head is taken by value, so a chain can keep extending its own temporary while named pieces
// such as aroundPass stay unchanged.
std::vector<std::string> operator+(std::vector<std::string> head,
                                   const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Test data on a store filled by the test, with the recorder as window, process and
// (when given) the listener behind the grid.
template <class P>
void runChecked(SystemStore<P>& store, Recorder& recorder, const EngineOptions& options,
                PassListener* observer = nullptr) {
    // A new session for each call keeps the pass records of one run out of the next, even on the
    // same store.
    GameCheckSession<P> session(store, recorder, options);
    runVerification(session, recorder, observer);
}

// The log of one pass up to the return to normal priority; its grid texts and the listener's call
// come after that.
const std::vector<std::string> aroundPass = {"priority high", "clock", "clock", "priority normal"};

const EngineOptions engines[] = {EngineOptions{EngineKind::Reference, 1, nullptr},
                                 EngineOptions{EngineKind::Fast, 0, nullptr}};

template <class P>
class VerificationRunGame : public ::testing::Test {};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(VerificationRunGame, Games);

TYPED_TEST(VerificationRunGame, WithoutASystemNothingIsTouched) {
    using P = TypeParam;
    std::vector<std::int32_t> block(P::pickSize, 0);
    SystemStore<P> store(block.data(), 1);
    Recorder recorder;
    GameCheckSession<P> session(store, recorder, EngineOptions{});
    runVerification(session, recorder, &recorder);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(session.record().passes.empty());
}

TYPED_TEST(VerificationRunGame, PriorityIsHighOnlyAroundEachPassAndNothingIsShownThen) {
    using P = TypeParam;
    LoadedStore<P> loaded{{1, 2, 3, 4, 5, 6, 7}};
    Recorder recorder;
    runChecked(loaded.store, recorder, engines[0]);
    ASSERT_GE(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.front(), "window off");
    EXPECT_EQ(recorder.calls.back(), "window on");
    int highs = 0;
    bool high = false;
    // Follows the priority through the log: raising it twice in a row or lowering it when it is
    // already normal fails. The three raises counted stand for the three passes.
    for (const std::string& call : recorder.calls) {
        if (call == "priority high") {
            EXPECT_FALSE(high);
            high = true;
            ++highs;
        } else if (call == "priority normal") {
            EXPECT_TRUE(high);
            high = false;
        } else if (high) {
            EXPECT_EQ(call, "clock") << "only the clock is read at high priority";
        }
    }
    EXPECT_FALSE(high) << "the run leaves the priority at normal";
    EXPECT_EQ(highs, 3);
}

TYPED_TEST(VerificationRunGame, NeitherTheSpareCellNorUnusedFirstBadCellsAreWritten) {
    using P = TypeParam;
    // Bad stops fill the first-bad cells; a normal end fills them with empty texts.
    LoadedStore<P> badStops{{1, 2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14, 15}};
    LoadedStore<P> normalEnds{{1, 2, 3, 4, 5, 6, 7}};
    for (SystemStore<P>* store : {&badStops.store, &normalEnds.store}) {
        Recorder recorder;
        runChecked(*store, recorder, engines[0]);
        EXPECT_FALSE(recorder.wroteControl(grid::untouchedWinCell));
        for (std::size_t pass = 0; pass < 3; ++pass) {
            const PassColumn& column = grid::columns[pass];
            for (int k = 0; k < column.firstBadWidth; ++k) {
                // A column can be wider than the game's subsets. The game that picks six fills
                // 1047 to 1052 in the first column and has to leave 1053 alone.
                EXPECT_EQ(recorder.wroteControl(column.firstBadCell + k), k < P::passSizes[pass])
                    << "cell " << column.firstBadCell + k;
            }
        }
    }
}

TEST(VerificationRun, SingleLineSevenOfThirtyNineExactSequence) {
    LoadedStore<Lotto7of39> loaded{{1, 2, 3, 4, 5, 6, 7}};
    Recorder recorder;
    // Two readings for each pass give 0.25, 0.75 and 0 seconds. Quarters are exact in binary, so
    // the doubles can be compared for equality below.
    recorder.clock = {100.0, 100.25, 200.0, 200.75, 300.5, 300.5};
    runChecked(loaded.store, recorder, engines[0], &recorder);

    // Seven numbers have C(7, 7) = 1, C(7, 6) = 7 and C(7, 5) = 21 subsets, the last figure in
    // each column before the first-bad cells. The single line covers them all, so those cells are
    // emptied. Each listener call follows the texts of its pass.
    const std::vector<std::string> expected =
        std::vector<std::string>{"window off"} + aroundPass +
        texts({{1080, "0.25 sec"}, {1030, "0"}, {1031, "0"}, {1032, "0"}, {1033, "1"}}) +
        emptyTexts(1047, 7) + std::vector<std::string>{"observer 0"} + aroundPass +
        texts({{1081, "0.75 sec."}, {1035, "1"}, {1036, "0"}, {1037, "0"}, {1038, "7"}}) +
        emptyTexts(1054, 6) + std::vector<std::string>{"observer 1"} + aroundPass +
        texts({{1082, "0. sec"}, {1041, "1"}, {1042, "0"}, {1043, "21"}}) + emptyTexts(1060, 5) +
        std::vector<std::string>{"observer 2", "window on"};
    EXPECT_EQ(recorder.calls, expected);

    ASSERT_EQ(recorder.observed.size(), 3u);
    const int sizes[] = {7, 6, 5};
    const std::int32_t tested[] = {1, 7, 21};
    const double seconds[] = {0.25, 0.75, 0.0};
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(recorder.observed[pass].passIndex, pass);
        EXPECT_EQ(recorder.observed[pass].subsetSize, sizes[pass]);
        EXPECT_EQ(recorder.observed[pass].testedCount, tested[pass]);
        EXPECT_EQ(recorder.observed[pass].seconds, seconds[pass]);
    }
}

TEST(VerificationRun, BadStopsInEveryColumnOfBothGames) {
    struct Case {
        std::string_view name;
        std::vector<std::string> (*run)(const EngineOptions&);
        std::vector<std::string> expected;
    };
    const auto run7 = [](const EngineOptions& options) {
        LoadedStore<Lotto7of39> loaded{{1, 2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14, 15}};
        Recorder recorder;
        // The one reading is repeated, so both engines show 0 seconds however long they take.
        recorder.clock = {5.0};
        runChecked(loaded.store, recorder, options);
        return recorder.textsOnly();
    };
    const auto run6 = [](const EngineOptions& options) {
        LoadedStore<Lotto6of60> loaded{{1, 2, 3, 4, 5, 6}, {9, 10, 11, 12, 13, 14}};
        Recorder recorder;
        recorder.clock = {5.0};
        runChecked(loaded.store, recorder, options);
        return recorder.textsOnly();
    };
    // In 7/39 the subset 1 2 3 8 9 10 11 shares only three numbers with either line, while those
    // before it in ascending order hold at least four of 1 to 7. With 4, 5, 6 or 7 in fourth place
    // there are 165 + 120 + 84 + 56 = 425 of them, so the stop is at test 426. Subsets of six stop
    // at 55 + 45 + 36 + 28 + 1 = 165, those of five at 11 + 10 + 9 + 8 + 1 = 39. In 6/60 three
    // shared numbers suffice, so 1 2 7 8 9 10 stops the first pass, with the same counts.
    const Case cases[] = {
        {"7/39", +run7,
         texts({{1080, "0. sec"}, {1030, "0"},   {1031, "0"},       {1032, "0"},      {1033, "426"},
                {1047, "1"},      {1048, "2"},   {1049, "3"},       {1050, "8"},      {1051, "9"},
                {1052, "10"},     {1053, "11"},  {1081, "0. sec."}, {1035, "0"},      {1036, "0"},
                {1037, "0"},      {1038, "165"}, {1054, "1"},       {1055, "2"},      {1056, "3"},
                {1057, "8"},      {1058, "9"},   {1059, "10"},      {1082, "0. sec"}, {1041, "0"},
                {1042, "0"},      {1043, "39"},  {1060, "1"},       {1061, "2"},      {1062, "3"},
                {1063, "8"},      {1064, "9"}})},
        {"6/60", +run6,
         texts({{1080, "0. sec"}, {1030, "0"},       {1031, "0"}, {1032, "0"}, {1033, "426"},
                {1047, "1"},      {1048, "2"},       {1049, "7"}, {1050, "8"}, {1051, "9"},
                {1052, "10"},     {1081, "0. sec."}, {1035, "0"}, {1036, "0"}, {1037, "0"},
                {1038, "165"},    {1054, "1"},       {1055, "2"}, {1056, "7"}, {1057, "8"},
                {1058, "9"},      {1082, "0. sec"},  {1041, "0"}, {1042, "0"}, {1043, "39"},
                {1060, "1"},      {1061, "2"},       {1062, "7"}, {1063, "8"}})},
    };
    for (const Case& c : cases) {
        for (const EngineOptions& options : engines) {
            EXPECT_EQ(c.run(options), c.expected)
                << c.name << (options.kind == EngineKind::Fast ? " fast" : " reference");
        }
    }
}

TEST(VerificationRun, UsedTimeIsTheDifferenceOfTwoSteadyReadings) {
    LoadedStore<Lotto7of39> loaded{{1, 2, 3, 4, 5, 6, 7}};
    Recorder recorder;
    // The readings lie on either side of 86400, the seconds in a day, and the difference must
    // still come out as 0.75.
    recorder.clock = {86399.5, 86400.25};
    runChecked(loaded.store, recorder, engines[0]);
    const std::vector<std::string> shown = recorder.textsOnly();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "text 1080 [0.75 sec]");
}

TEST(VerificationRun, SecondRunRewritesEveryCellItOwns) {
    // Leaving out one of the numbers 1 to 6 keeps six numbers of each line, which accounts for the
    // 2 expected in cell 1030.
    LoadedStore<Lotto7of39> loaded{{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 8}};
    Recorder first;
    Recorder second;
    // Each recorder starts at its own first reading, so both runs show the same times and the
    // whole logs can be compared.
    first.clock = second.clock = {1.0, 3.5};
    runChecked(loaded.store, first, engines[0]);
    runChecked(loaded.store, second, engines[0]);
    EXPECT_EQ(second.calls, first.calls);
    // The worst subsets of the two near lines, then the C(8, j) subsets tested.
    EXPECT_EQ(first.textsOnly()[0], "text 1080 [2.5 sec]");
    const std::vector<std::string> shown = first.textsOnly();
    const std::vector<std::string> wins = {shown[1], shown[2], shown[3], shown[4]};
    EXPECT_EQ(wins, texts({{1030, "2"}, {1031, "0"}, {1032, "0"}, {1033, "8"}}));
}

TEST(ClearResultGrid, SetsOnlyTheGridTextsInOrder) {
    Recorder recorder;
    clearResultGrid(recorder);
    std::vector<std::string> expected;
    for (const CellText& cell : clearedGridTexts()) {
        expected.push_back("text " + std::to_string(cell.controlId) + " [" + cell.text + "]");
    }
    // Comparing the whole log also shows that clearing neither disables the window nor repeats a
    // cell beyond the list.
    EXPECT_EQ(recorder.calls, expected);
    EXPECT_EQ(recorder.calls.front(), "text 1080 [used time in seconds]");
    EXPECT_FALSE(recorder.wroteControl(grid::untouchedWinCell));
    // These end the three first-bad columns and stay unwritten in a run of the game that picks
    // six, but clearing takes no game and has to reset them too.
    EXPECT_TRUE(recorder.wroteControl(1053));
    EXPECT_TRUE(recorder.wroteControl(1059));
    EXPECT_TRUE(recorder.wroteControl(1064));
}

}  // namespace
}  // namespace sysproof
