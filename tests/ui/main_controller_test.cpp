#include "ui/main_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "ui/control_ids.h"
#include "ui/result_grid.h"
#include "ui/window_face.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using testing::SmallStore;
using testing::SteppingProcess;
using testing::TempFile;

// A window back end that remembers every call in order and the state it leaves. Its
// file chooser answers from a queue ("" once the queue is empty, as after a cancel)
// and can run a callback first, standing in for a button pressed while the dialog is
// open.
class RecordingHost final : public MainWindowHost {
  public:
    void setControlText(int controlId, std::string_view text) override {
        log.push_back("text " + std::to_string(controlId) + " " + std::string(text));
        texts[controlId] = std::string(text);
    }
    void enableControl(int controlId, bool enabled) override {
        log.push_back("enable " + std::to_string(controlId) + (enabled ? " on" : " off"));
        enabled_[controlId] = enabled;
    }
    void enableWindow(bool enabled) override {
        log.push_back(enabled ? "window on" : "window off");
        windowEnabled = enabled;
    }
    std::string chooseSystemFile() override {
        log.push_back("choose");
        if (whileChoosing) {
            const auto action = std::exchange(whileChoosing, nullptr);
            action();
        }
        if (answers.empty()) {
            return "";
        }
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void closeMainWindow() override {
        log.push_back("close");
        ++closes;
    }
    void showMessage(const std::string& message) override {
        log.push_back("message " + message);
        messages.push_back(message);
    }
    bool offerAction(const std::string& message, std::string_view action) override {
        log.push_back("offer " + std::string(action) + ": " + message);
        messages.push_back(message);
        return acceptOffers;
    }

    // A control that was never switched counts as enabled, so a true result alone does not prove
    // an enableControl call; the log does.
    bool isEnabled(int controlId) const {
        const auto it = enabled_.find(controlId);
        return it == enabled_.end() || it->second;
    }
    std::string text(int controlId) const {
        const auto it = texts.find(controlId);
        return it == texts.end() ? "<untouched>" : it->second;
    }
    // Position of the first matching call, or log.size() when there is none. A missing call
    // therefore sorts after each recorded one, and comparing with log.size() tests for absence.
    std::size_t indexOf(const std::string& call) const {
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), call) - log.begin());
    }

    std::deque<std::string> answers;
    bool acceptOffers = false;  // how the user answers an offered action
    std::function<void()> whileChoosing;
    std::vector<std::string> log;
    std::map<int, std::string> texts;
    std::map<int, bool> enabled_;
    bool windowEnabled = true;
    int closes = 0;
    std::vector<std::string> messages;
};

class CountingObserver final : public PassListener {
  public:
    void passEnded(int passIndex, const PassRecord& pass) override {
        ended.emplace_back(passIndex, pass.size);
    }
    std::vector<std::pair<int, int>> ended;
};

template <class P>
class MainControllerTest : public ::testing::Test {
  protected:
    MainControllerTest() { controller.attach(host); }

    // Reads a file of the given bytes through the dialog.
    void readThroughDialog(const TempFile& file) {
        host.answers.push_back(file.path());
        controller.command(control::readFile);
    }

    // The order of these members matters: session is built from small.store and process,
    // controller from session and observer, and destruction runs the other way round, so the
    // controller goes before the things it refers to.
    SmallStore<P> small;
    SteppingProcess process;
    CountingObserver observer;
    RecordingHost host;
    GameCheckSession<P> session{small.store, process,
                                EngineOptions{EngineKind::Reference, 1, nullptr}};
    MainController controller{session, &observer};
};
TYPED_TEST_SUITE(MainControllerTest, testing::Games);

TYPED_TEST(MainControllerTest, ReadFileShowsZerosAndEmptiesThePathBeforeAskingForTheFile) {
    this->controller.command(control::readFile);
    // No answer is queued, so the dialog is cancelled. The path label 1027 is emptied twice:
    // before the dialog opens, and again with the empty path it returns.
    EXPECT_EQ(this->host.log, (std::vector<std::string>{"text 1025 0", "text 1011 0", "text 1027 ",
                                                        "choose", "text 1027 "}));
}

TYPED_TEST(MainControllerTest, ReadOfTheExampleLinesFollowsTheReadThenShowsTheEstimate) {
    using P = TypeParam;
    const TempFile file(testing::exampleFile<P>());
    this->readThroughDialog(file);
    RecordingHost& window = this->host;

    EXPECT_EQ(this->small.store.lineCount(), 3);
    EXPECT_EQ(this->controller.systemFilePath(), file.path());
    EXPECT_EQ(window.text(control::filePath), file.path());
    EXPECT_EQ(window.text(control::lineCount), "3");
    EXPECT_EQ(window.text(control::highestNumber), P::pickSize == 7 ? "38" : "29");
    EXPECT_TRUE(window.isEnabled(control::testData));
    EXPECT_EQ(window.text(control::estimate).rfind("Number of checks:", 0), 0u);
    EXPECT_TRUE(window.windowEnabled);

    // The path is shown before the read disables the window and clears the grid; the
    // estimate comes after the window is enabled again, the button before its text.
    const std::size_t path = window.indexOf("text 1027 " + file.path());
    const std::size_t disabled = window.indexOf("window off");
    const std::size_t cleared = window.indexOf("text 1080 used time in seconds");
    const std::size_t enabled = window.indexOf("window on");
    const std::size_t button = window.indexOf("enable 1028 on");
    const std::size_t estimate = window.indexOf("text 1084 " + window.text(control::estimate));
    // Each position must lie before the next. indexOf gives log.size() for a missing call, so the
    // last comparison in the chain, estimate against log.size(), also proves that all the calls
    // before it were made.
    EXPECT_LT(window.indexOf("choose"), path);
    EXPECT_LT(path, disabled);
    EXPECT_LT(disabled, cleared);
    EXPECT_LT(cleared, enabled);
    EXPECT_LT(enabled, button);
    EXPECT_LT(button, estimate);
    EXPECT_LT(estimate, window.log.size());
    EXPECT_EQ(window.text(1082), "used time inseconds");
}

// The window's estimate is in the seconds of the engine its controller runs.
TYPED_TEST(MainControllerTest, EstimateIsInTheSecondsOfTheControllersEngine) {
    using P = TypeParam;
    // Record 1: the numbers 1 .. pickSize - 1 and the pool's top number.
    std::string line = "1";
    for (int n = 1; n <= P::pickSize; ++n) {
        line += ',';
        line += std::to_string(n < P::pickSize ? n : P::poolSize);
    }
    line += "\r\n";
    const TempFile file(line);
    for (const EngineOptions& engine : {EngineOptions{EngineKind::Reference, 1, nullptr},
                                        EngineOptions{EngineKind::Fast, 0, nullptr}}) {
        RecordingHost window;
        GameCheckSession<P> chosenSession(this->small.store, this->process, engine);
        MainController chosen(chosenSession);
        chosen.attach(window);
        window.answers.push_back(file.path());
        chosen.command(control::readFile);
        EXPECT_EQ(window.text(control::estimate),
                  formatWorkEstimate(computeWorkEstimate<P>(1, P::poolSize, engine)));
    }
    EXPECT_NE(formatWorkEstimate(computeWorkEstimate<P>(1, P::poolSize, EngineOptions{})),
              formatWorkEstimate(computeWorkEstimate<P>(1, P::poolSize)))
        << "the fixture tells the engines apart";
}

// Once the counts are shown, the window says in one box what the read found that the
// counts alone do not tell; a good file gets no box, nor does a cancelled dialog. Lines
// that leave numbers of 1..highest unused are named after every read of them: the player
// may have mended the file in between and read it again.
TYPED_TEST(MainControllerTest, ReadOutcomeIsShownOnceInAMessageAfterTheCounts) {
    using P = TypeParam;
    const std::string lines[] = {std::string(P::exampleLines[0]), std::string(P::exampleLines[1]),
                                 std::string(P::exampleLines[2])};
    // Lines 1..p and 2..p+1: every number from 1 to the highest is used.
    std::string first = "1";
    std::string second = "2";
    for (int n = 1; n <= P::pickSize; ++n) {
        first.append(",").append(std::to_string(n));
        second.append(",").append(std::to_string(n + 1));
    }
    const TempFile dense(testing::crlfLines({first, second}));
    const TempFile sparse(testing::exampleFile<P>());
    const TempFile shifted(testing::crlfLines({lines[0], "", lines[1], lines[2]}));
    const TempFile invalid(testing::crlfLines({"1,2,3", "no numbers here"}));
    const TempFile shiftedInvalid(testing::crlfLines({"0,0,0,0,0,0,0,0,0"}));
    const std::string missing = dense.path() + ".missing";
    // Read by lines, an empty line is nothing: the lines after it read as they stand.
    const std::string shiftedMessage;
    const std::string pick = std::to_string(P::pickSize);
    const std::string lineHolds =
        "a line holds " + pick + " numbers, or a combination number and " + pick + " numbers";
    struct Case {
        const char* name;
        std::string path;
        std::string message;  // "" for none
        bool ownNumbers;      // the message ends with the wheel's own numbers
    };
    const std::vector<Case> cases = {
        {"good file", dense.path(), "", false},
        {"cancelled dialog", "", "", false},
        {"missing file", missing, "cannot read \"" + missing + "\": no such file.", false},
        {"no valid line", invalid.path(),
         "The file holds no valid line, so there is nothing to test.\n\n2 lines were skipped: "
         "line 1 holds 3 fields: " +
             lineHolds + "; line 2 holds 3 fields: " + lineHolds + ".",
         false},
        {"no valid line, and too many fields", shiftedInvalid.path(),
         "The file holds no valid line, so there is nothing to test.\n\n1 line was skipped: "
         "line 1 holds 9 fields: " +
             lineHolds + ".",
         false},
        {"empty line, and numbers left out", shifted.path(), shiftedMessage, true},
        {"the same file again", shifted.path(), shiftedMessage, true},
        {"numbers left out", sparse.path(), "", true},
        {"that file again", sparse.path(), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost& window = this->host;
        window.log.clear();
        window.messages.clear();
        window.answers = {c.path};
        this->controller.command(control::readFile);
        std::string expected = c.message;
        if (c.ownNumbers) {
            const SystemStore<P>& store = this->small.store;
            const std::string own = ownNumbersMessage(numbersUsed<P>(store.lines()),
                                                      store.highestNumber(), gameWords<P>(), false);
            expected.append(expected.empty() ? "" : "\n\n").append(own);
        }
        if (expected.empty()) {
            EXPECT_TRUE(window.messages.empty());
            continue;
        }
        EXPECT_EQ(window.messages, std::vector<std::string>{expected});
        // The last thing the read does, after the estimate's button and label.
        EXPECT_EQ(window.log.back(), "message " + expected);
        EXPECT_LT(window.indexOf("window on"), window.indexOf("message " + expected));
    }
}

// Records what the window's analysis button asked for, and whether the window took
// input meanwhile.
class RecordingAnalyzer final : public WheelAnalysisOpener {
  public:
    explicit RecordingAnalyzer(const RecordingHost& host) : host_(host) {}
    void openAnalysis(const std::string& path, const CheckRecord& read) override {
        paths.push_back(path);
        lineCounts.push_back(read.lineCount);
        windowEnabledDuring = windowEnabledDuring || host_.windowEnabled;
    }
    std::vector<std::string> paths;
    std::vector<std::int64_t> lineCounts;
    bool windowEnabledDuring = false;

  private:
    const RecordingHost& host_;
};

// With an analyzer, a wheel of the player's own numbers is offered its analysis in the
// box that names them, at every read; the analysis runs only when the player asks, over
// the file just read, with the window closed to input; a file that uses every number
// gets no offer.
TYPED_TEST(MainControllerTest, OwnNumbersBoxOffersTheAnalysisAtEveryRead) {
    using P = TypeParam;
    std::string dense = "1";
    for (int n = 1; n <= P::pickSize; ++n) {
        dense.append(",").append(std::to_string(n));
    }
    const TempFile full(testing::crlfLines({dense}));
    const TempFile sparse(testing::exampleFile<P>());
    RecordingHost window;
    RecordingAnalyzer analyzer(window);
    MainController offering(this->session, nullptr, &analyzer);
    offering.attach(window);
    struct Case {
        const char* name;
        const TempFile* file;
        bool accept;
        bool offered;
    };
    const Case cases[] = {
        {"declined", &sparse, false, true},
        {"accepted on the next read of the same file", &sparse, true, true},
        {"every number used", &full, true, false},
    };
    std::vector<std::string> analyzed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.log.clear();
        window.messages.clear();
        window.acceptOffers = c.accept;
        window.answers = {c.file->path()};
        offering.command(control::readFile);
        const SystemStore<P>& store = this->small.store;
        const std::string own = ownNumbersMessage(numbersUsed<P>(store.lines()),
                                                  store.highestNumber(), gameWords<P>(), true);
        if (!c.offered) {
            EXPECT_TRUE(window.messages.empty());
            continue;
        }
        EXPECT_EQ(window.messages, std::vector<std::string>{own});
        const std::size_t offer = window.indexOf("offer Analyze this wheel: " + own);
        ASSERT_LT(offer, window.log.size());
        if (c.accept) {
            analyzed.push_back(c.file->path());
            // The box first, then the window closed for the analysis and opened after it.
            ASSERT_EQ(window.log.size(), offer + 3);
            EXPECT_EQ(window.log[offer + 1], "window off");
            EXPECT_EQ(window.log[offer + 2], "window on");
        } else {
            EXPECT_EQ(window.log.size(), offer + 1);
        }
        EXPECT_EQ(analyzer.paths, analyzed);
    }
    EXPECT_EQ(analyzer.lineCounts, std::vector<std::int64_t>{3});
    EXPECT_FALSE(analyzer.windowEnabledDuring);
}

TYPED_TEST(MainControllerTest, CancelAfterAReadKeepsGridAndEstimateButEmptiesTheStore) {
    const TempFile file(testing::exampleFile<TypeParam>());
    this->readThroughDialog(file);
    this->controller.command(control::testData);
    RecordingHost& window = this->host;
    const std::map<int, std::string> before = window.texts;

    window.log.clear();
    this->controller.command(control::readFile);  // and cancel
    // The same five calls as a cancel in a fresh window: neither the grid nor the estimate nor a
    // button is touched. The store ends up empty all the same, so the window goes on showing
    // results whose lines are gone.
    EXPECT_EQ(window.log, (std::vector<std::string>{"text 1025 0", "text 1011 0", "text 1027 ",
                                                    "choose", "text 1027 "}));
    EXPECT_EQ(this->small.store.lineCount(), 0);
    EXPECT_EQ(this->small.store.highestNumber(), 0);
    EXPECT_EQ(window.text(control::estimate), before.at(control::estimate));
    EXPECT_EQ(window.text(1033), before.at(1033));
    EXPECT_TRUE(window.isEnabled(control::testData));

    // "Test data" is still enabled, but without a system it does nothing at all.
    window.log.clear();
    this->process.priorities.clear();
    this->controller.command(control::testData);
    EXPECT_TRUE(window.log.empty());
    EXPECT_TRUE(this->process.priorities.empty());
}

TYPED_TEST(MainControllerTest, FileWithoutAValidLineEmptiesTheEstimateAndDisablesTestData) {
    using P = TypeParam;
    const TempFile good(testing::exampleFile<P>());
    this->readThroughDialog(good);
    ASSERT_TRUE(this->host.isEnabled(control::testData));

    // A header line and a line that holds a number twice.
    std::vector<int> descending;
    for (int n = P::pickSize; n >= 1; --n) {
        descending.push_back(n);
    }
    descending.front() = 1;
    std::string header = "number";
    for (int n = 1; n <= P::pickSize; ++n) {
        header += ",n" + std::to_string(n);
    }
    const TempFile bad(testing::crlfLines({header, testing::systemLine(1, descending)}));
    this->readThroughDialog(bad);
    EXPECT_EQ(this->host.text(control::estimate), "");
    EXPECT_FALSE(this->host.isEnabled(control::testData));
    EXPECT_EQ(this->host.text(control::lineCount), "0");
    EXPECT_EQ(this->host.text(control::highestNumber), "0");
    EXPECT_EQ(this->host.text(control::filePath), bad.path());
    EXPECT_TRUE(this->controller.record().stats.opened);
    EXPECT_EQ(this->controller.record().stats.validRecords, 0);
}

TYPED_TEST(MainControllerTest, FileThatCannotBeOpenedStillEndsTheReadAndDisablesTestData) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "sysproof-ui-no-such-file.txt").string();
    this->host.answers.push_back(missing);
    this->controller.command(control::readFile);
    EXPECT_FALSE(this->controller.record().stats.opened);
    EXPECT_FALSE(this->controller.record().stats.openFailure.empty());
    EXPECT_TRUE(this->host.windowEnabled);
    EXPECT_EQ(this->host.text(control::filePath), missing);
    EXPECT_EQ(this->host.text(control::estimate), "");
    EXPECT_FALSE(this->host.isEnabled(control::testData));
}

TYPED_TEST(MainControllerTest, TestDataRunsThreeTimedPassesWithTheWindowDisabled) {
    const TempFile file(testing::exampleFile<TypeParam>());
    this->readThroughDialog(file);
    this->host.log.clear();
    this->controller.command(control::testData);

    EXPECT_EQ(this->host.log.front(), "window off");
    EXPECT_EQ(this->host.log.back(), "window on");
    EXPECT_EQ(this->observer.ended.size(), 3u);
    // One High and Normal pair for each pass: the priority goes back down between passes, not just
    // after the last.
    EXPECT_EQ(this->process.priorities,
              (std::vector<PriorityClass>{PriorityClass::High, PriorityClass::Normal,
                                          PriorityClass::High, PriorityClass::Normal,
                                          PriorityClass::High, PriorityClass::Normal}));
    EXPECT_EQ(this->host.text(1080), "0.25 sec");
    EXPECT_EQ(this->host.text(1081), "0.25 sec.");
    EXPECT_EQ(this->host.text(1082), "0.25 sec");
}

TYPED_TEST(MainControllerTest, TheEndClosesTheWindowAndNothingActsAfterIt) {
    this->controller.command(control::theEnd);
    EXPECT_EQ(this->host.log, std::vector<std::string>{"close"});
    // Neither a second close nor a message may follow, so the log has to stay at that one entry.
    this->controller.command(control::readFile);
    this->controller.command(control::testData);
    this->controller.command(control::theEnd);
    this->controller.openFile("wheel.txt");
    EXPECT_EQ(this->host.log, std::vector<std::string>{"close"});
}

TYPED_TEST(MainControllerTest, OtherIdentifiersAreIgnored) {
    for (const int id : {0, -1, control::filePath, control::estimate, 1045, 1083}) {
        this->controller.command(id);
    }
    EXPECT_TRUE(this->host.log.empty());
}

TYPED_TEST(MainControllerTest, CommandsBeforeAWindowIsAttachedDoNothing) {
    // Shares the store with the fixture but has no host. With no window to write to, the calls
    // must return before they use one, and the store must stay empty.
    GameCheckSession<TypeParam> detachedSession(this->small.store, this->process, EngineOptions{});
    MainController detached(detachedSession);
    detached.command(control::readFile);
    detached.command(control::testData);
    detached.command(control::theEnd);
    detached.openFile("wheel.txt");
    EXPECT_EQ(this->small.store.lineCount(), 0);
}

// A file named on the command line is opened by the name given and shown by its full
// path, as the dialog would have shown it.
TYPED_TEST(MainControllerTest, OpenFileReadsARelativePathByItsNameAndShowsItsFullPath) {
    const TempFile file(testing::exampleFile<TypeParam>());
    const std::filesystem::path full(file.path());
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back right after the call,
    // ahead of the checks. It has to be changed at all so that the bare file name can be found.
    std::filesystem::current_path(full.parent_path());
    this->controller.openFile(full.filename().string());
    std::filesystem::current_path(saved);

    EXPECT_EQ(this->host.indexOf("choose"), this->host.log.size());
    EXPECT_EQ(this->controller.systemFilePath(), full.filename().string());
    // Worked out from full, not from the bare name, because the working directory has already been
    // restored.
    EXPECT_EQ(this->host.text(control::filePath), std::filesystem::absolute(full).string());
    EXPECT_EQ(this->small.store.lineCount(), 3);
}

// The dialog runs its own message loop, so "read file" can be pressed again while it is
// open. The inner read ends first; the outer one must then hold only its own file.
TYPED_TEST(MainControllerTest, ReadFromInsideTheDialogDoesNotLeakIntoTheOuterRead) {
    using P = TypeParam;
    std::vector<int> single;
    for (int n = 1; n <= P::pickSize; ++n) {
        single.push_back(n);
    }
    const TempFile inner(testing::exampleFile<P>());
    const TempFile outer(testing::crlfLines({testing::systemLine(1, single)}));
    this->host.answers = {outer.path()};
    // The outer dialog runs this callback, which puts the inner path ahead of the outer one and
    // reads it; the outer dialog then takes the path that remains.
    this->host.whileChoosing = [this, &inner] {
        this->host.answers.push_front(inner.path());
        this->controller.command(control::readFile);
    };
    this->controller.command(control::readFile);

    // One line, not the inner file's three, nor four from both. The highest number is pickSize
    // itself, where the inner file would leave 38 or 29.
    EXPECT_EQ(this->small.store.lineCount(), 1);
    EXPECT_EQ(this->small.store.highestNumber(), P::pickSize);
    EXPECT_EQ(this->host.text(control::lineCount), "1");
    EXPECT_EQ(this->host.text(control::highestNumber), std::to_string(P::pickSize));
    EXPECT_EQ(this->host.text(control::filePath), outer.path());
}

// "The End" pressed while the dialog is open closes the window; the file chosen
// afterwards is not read into a window that no longer exists.
TYPED_TEST(MainControllerTest, TheEndWhileTheDialogIsOpenSkipsTheRead) {
    const TempFile file(testing::exampleFile<TypeParam>());
    this->host.answers = {file.path()};
    // The host still returns the queued path after this, so the controller itself has to notice
    // that the window was closed.
    this->host.whileChoosing = [this] { this->controller.command(control::theEnd); };
    this->controller.command(control::readFile);
    EXPECT_EQ(this->host.closes, 1);
    EXPECT_EQ(this->host.log.back(), "close");
    EXPECT_EQ(this->small.store.lineCount(), 0);
}

}  // namespace
}  // namespace sysproof
