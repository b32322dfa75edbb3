// The real window run by the shared command handling: "read file" through the chooser
// with a real file, "Test data", a cancelled chooser and "The End", each compared with
// the headless text model of the window driven by the same commands.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/lottery_profile.h"
#include "session/built_in_game.h"
#include "tests/fltk/window_test_support.h"
#include "tests/support/games.h"
#include "tests/support/text_window.h"
#include "ui/control_ids.h"
#include "ui/fltk/open_file_dialog.h"
#include "ui/main_controller.h"
#include "verify/pass_results.h"

namespace sysproof::fltk {
namespace {

// A clock that moves a quarter second per reading, so that two runs of the same check
// show the same used times; it also notes whether the window took input while a pass ran.
class SteadyProcess final : public ProcessPort {
  public:
    explicit SteadyProcess(const MainWindow* window = nullptr) : window_(window) {}
    void setPriorityClass(PriorityClass priority) override {
        if (priority == PriorityClass::High && window_ != nullptr) {
            ++passes;
            windowEnabledDuringPass = windowEnabledDuringPass || window_->windowEnabled();
        }
    }
    double steadySeconds() override { return now_ += 0.25; }

    const MainWindow* window_;
    int passes = 0;
    bool windowEnabledDuringPass = false;

  private:
    double now_ = 36000;
};

// Everything one program holds besides its window.
template <class P>
struct Program {
    explicit Program(const MainWindow* window = nullptr)
        : process(window),
          session(reserved->systemStore(), process, EngineOptions{}),
          controller(session) {}
    std::unique_ptr<BuiltInGameStore<P>> reserved = reserveBuiltInStore<P>();
    SteadyProcess process;
    GameCheckSession<P> session;
    MainController controller;
};

template <class P>
class MainWindowCommands : public ::testing::Test {
  protected:
    MainWindowCommands()
        : layout(mainWindowLayout<P>()),
          shown(layout, {}, &forwarder),
          program(shown.host.get()),
          reference(layout, std::string()) {
        forwarder.target = &program.controller;
        shown.host->divertMessages([this](const std::string& m) { messages.push_back(m); });
        program.controller.attach(*shown.host);
        referenceProgram.controller.attach(reference);
    }

    // Presses a button with the mouse and waits until the window is usable again with
    // the command done.
    void press(int controlId, const std::function<bool()>& done) {
        int x = 0;
        int y = 0;
        testing::screenCentre(*shown.host->control(controlId), x, y);
        ASSERT_TRUE(testing::clickAt(x, y));
        ASSERT_TRUE(testing::pumpUntil([&] { return done() && shown.host->windowEnabled(); }, 30))
            << "command " << controlId << " did not finish";
    }
    std::string text(int controlId) const { return shown.host->controlText(controlId); }
    bool enabled(int controlId) const { return shown.host->control(controlId)->active() != 0; }

    // The window shows, control by control, what the text model shows.
    void expectSameAsReference() {
        for (const TextWindow::Control& control : reference.controls()) {
            SCOPED_TRACE(control.id);
            EXPECT_EQ(text(control.id), control.text);
            EXPECT_EQ(enabled(control.id), control.enabled);
        }
        EXPECT_TRUE(shown.host->windowEnabled());
    }

    std::string example() const {
        return std::string(SYSPROOF_EXAMPLES_DIR) + "/" +
               (P::pickSize == 7 ? "wheel-7of39-12numbers-5if7.txt"
                                 : "wheel-6of60-12numbers-4if6.txt");
    }

    // Lets the window be built before the controller that needs its host.
    struct Forwarder : CommandSink {
        void command(int id) override { target->command(id); }
        void openFile(const std::string& path) override { target->openFile(path); }
        CommandSink* target = nullptr;
    } forwarder;

    const WindowLayout& layout;
    testing::ShownWindow shown;
    Program<P> program;
    TextWindow reference;
    Program<P> referenceProgram;
    std::vector<std::string> messages;
};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(MainWindowCommands, Games);

TYPED_TEST(MainWindowCommands, ReadAndTestShowWhatTheSharedCommandsShow) {
    const std::string file = this->example();
    {
        const testing::ChooserRobot robot(systemFileTitle, file);
        this->press(control::readFile, [&] { return this->enabled(control::testData); });
        ASSERT_TRUE(robot.sighting().seen);
    }
    EXPECT_EQ(this->text(control::filePath), file);
    EXPECT_NE(this->text(control::lineCount), "0");
    EXPECT_FALSE(this->text(control::estimate).empty());
    this->referenceProgram.controller.openFile(file);
    this->expectSameAsReference();

    const std::string untested = this->text(control::testedCells[0]);
    this->press(control::testData, [&] { return this->text(control::testedCells[2]) != untested; });
    this->referenceProgram.controller.command(control::testData);
    this->expectSameAsReference();
    EXPECT_EQ(this->program.process.passes, 3);
    EXPECT_FALSE(this->program.process.windowEnabledDuringPass);
}

TYPED_TEST(MainWindowCommands, CancelledChooserZeroesTheCountsAndKeepsTheResults) {
    const std::string file = this->example();
    {
        const testing::ChooserRobot robot(systemFileTitle, file);
        this->press(control::readFile, [&] { return this->enabled(control::testData); });
    }
    const std::string untested = this->text(control::testedCells[0]);
    this->press(control::testData, [&] { return this->text(control::testedCells[2]) != untested; });
    std::vector<std::string> before;
    for (const ControlSpec& spec : this->layout.controls) {
        before.push_back(this->text(spec.id));
    }

    {
        const testing::ChooserRobot robot(systemFileTitle, "");
        this->press(control::readFile, [&] { return robot.sighting().seen; });
        testing::pumpFor(0.1);
    }
    EXPECT_EQ(this->text(control::lineCount), "0");
    EXPECT_EQ(this->text(control::highestNumber), "0");
    EXPECT_EQ(this->text(control::filePath), "");
    // The grid and the estimate still show the earlier check, and "Test data" stays
    // enabled, though it now has nothing to check.
    for (std::size_t i = 0; i < this->layout.controls.size(); ++i) {
        const int id = this->layout.controls[i].id;
        if (id != control::lineCount && id != control::highestNumber && id != control::filePath) {
            EXPECT_EQ(this->text(id), before[i]) << id;
        }
    }
    EXPECT_TRUE(this->enabled(control::testData));
    const int passes = this->program.process.passes;
    this->press(control::testData, [] { return true; });
    testing::pumpFor(0.1);
    EXPECT_EQ(this->program.process.passes, passes);
}

// A file with LF line ends reads as its CR LF original; a file without a valid line,
// and one a writer holds locked, each get their sentence once the counts are shown.
TYPED_TEST(MainWindowCommands, ReadOutcomeIsToldInAMessage) {
    std::ifstream in(this->example(), std::ios::binary);
    std::string lf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    const std::string base =
        (std::filesystem::temp_directory_path() / ("sysproof-window-" + std::to_string(getpid())))
            .string();
    std::ofstream(base + "-lf.txt", std::ios::binary) << lf;
    std::ofstream(base + "-invalid.txt", std::ios::binary) << "1,2,3\r\nno numbers here\r\n";
    std::ofstream(base + "-locked.txt", std::ios::binary) << lf;
    const int writer = ::open((base + "-locked.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    struct Case {
        std::string path;
        std::vector<std::string> messages;
        bool testData;
    };
    const std::string pick = std::to_string(TypeParam::pickSize);
    const std::string lineHolds =
        "a line holds " + pick + " numbers, or a combination number and " + pick + " numbers";
    const std::vector<Case> cases = {
        {base + "-lf.txt", {}, true},
        {base + "-invalid.txt",
         {"The file holds no valid line, so there is nothing to test.\n\n2 lines were skipped: "
          "line 1 holds 3 fields: " +
          lineHolds + "; line 2 holds 3 fields: " + lineHolds + "."},
         false},
        {base + "-locked.txt",
         {"cannot read \"" + base + "-locked.txt\": another program holds it open (locked)."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        this->messages.clear();
        {
            const testing::ChooserRobot robot(systemFileTitle, c.path);
            this->press(control::readFile, [&] { return robot.sighting().seen; });
            testing::pumpFor(0.1);
        }
        EXPECT_EQ(this->text(control::filePath), c.path);
        if (c.testData) {
            this->referenceProgram.controller.openFile(this->example());
            for (const int id : {control::lineCount, control::highestNumber, control::estimate}) {
                EXPECT_EQ(this->text(id), this->reference.text(id)) << id;
            }
        }
        EXPECT_EQ(this->enabled(control::testData), c.testData);
        EXPECT_EQ(this->messages, c.messages);
    }
    ::close(writer);
    std::filesystem::remove(base + "-locked.txt");
    std::filesystem::remove(base + "-lf.txt");
    std::filesystem::remove(base + "-invalid.txt");
}

TYPED_TEST(MainWindowCommands, TheEndClosesTheWindow) {
    this->press(control::theEnd, [&] { return !this->shown.host->isOpen(); });
    EXPECT_FALSE(this->shown.host->isOpen());
}

}  // namespace
}  // namespace sysproof::fltk
