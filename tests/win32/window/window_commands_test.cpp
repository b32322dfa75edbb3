// The shared command handling on the real window: a real system file read and tested
// through WM_COMMAND, as the buttons send it. Afterwards every control must read what
// the headless text model reads after the same commands on the same file.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/process_port.h"
#include "test_game.h"
#include "tests/support/text_window.h"
#include "ui/control_ids.h"
#include "ui/main_controller.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/main_window.h"
#include "ui/window_port.h"
#include "verify/coverage_pass.h"
#include "verify/pass_results.h"
#include "window_probe.h"

namespace sysproof::wintest {
namespace {

// A clock that advances a fixed step per reading, so that both windows show equal times.
class SteppingProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass) override {}
    double steadySeconds() override { return now_ += 1.25; }

  private:
    double now_ = 3600.0;
};

// A store, the pass results and the controller of one window.
struct Commands {
    static constexpr std::int32_t capacity = 1000;

    Commands() : block(capacity * Game::pickSize, 0), store(block.data(), capacity) {}

    std::vector<std::int32_t> block;
    SystemStore<Game> store;
    SteppingProcess process;
    GameCheckSession<Game> session{store, process, EngineOptions{}};
    MainController controller{session};
};

std::string examplePath() {
    return std::string(SYSPROOF_EXAMPLES_DIR) + "/" +
           (Game::pickSize == 7 ? "wheel-7of39-14numbers-4if6.txt"
                                : "wheel-6of60-12numbers-4if6.txt");
}

void send(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The real window with its controller; its file dialog answers from `answers`.
class WindowCommands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { win32::initialiseCommonControls(); }

    void SetUp() override {
        // Messages are written down, not shown: a message box would wait for a click.
        window = std::make_unique<win32::MainWindow>(
            gameLayout(), real.controller, [this] { return nextAnswer(); },
            [this](const std::string& message) { messages.push_back(message); });
        ASSERT_TRUE(window->exists());
        real.controller.attach(*window);
        dialog = window->handle();
    }

    std::string nextAnswer() {
        if (answers.empty()) {
            return {};
        }
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::string text(int id) const { return windowText(GetDlgItem(dialog, id)); }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

    void expectSameAs(const TextWindow& expected) const {
        for (const TextWindow::Control& control : expected.controls()) {
            EXPECT_EQ(text(control.id), control.text) << "control " << control.id;
            EXPECT_EQ(enabled(control.id), control.enabled) << "control " << control.id;
        }
        EXPECT_EQ(IsWindowEnabled(dialog) != 0, expected.windowEnabled());
    }

    Commands real;
    std::vector<std::string> answers;
    std::vector<std::string> messages;
    std::unique_ptr<win32::MainWindow> window;
    HWND dialog = nullptr;
};

TEST_F(WindowCommands, ReadAndTestShowWhatTheTextModelShows) {
    const std::string path = examplePath();
    Commands model;
    TextWindow expected(gameLayout(), path);
    model.controller.attach(expected);

    answers = {path};
    send(dialog, control::readFile);
    model.controller.command(control::readFile);
    ASSERT_EQ(text(control::filePath), path);
    EXPECT_NE(text(control::lineCount), "0") << "nothing was read";
    EXPECT_TRUE(enabled(control::testData));
    expectSameAs(expected);

    send(dialog, control::testData);
    model.controller.command(control::testData);
    EXPECT_NE(text(1033), "-------") << "no tested count after the test";
    expectSameAs(expected);
}

TEST_F(WindowCommands, CancelledDialogZeroesTheNumbersAndKeepsTheResults) {
    answers = {examplePath()};
    send(dialog, control::readFile);
    send(dialog, control::testData);
    const std::string estimate = text(control::estimate);
    const std::string tested = text(1033);

    answers = {""};
    send(dialog, control::readFile);
    EXPECT_EQ(text(control::lineCount), "0");
    EXPECT_EQ(text(control::highestNumber), "0");
    EXPECT_EQ(text(control::filePath), "");
    EXPECT_EQ(text(control::estimate), estimate);
    EXPECT_EQ(text(1033), tested);
    EXPECT_TRUE(enabled(control::testData)) << "stays as it was";

    // With nothing loaded the test does nothing at all.
    send(dialog, control::testData);
    EXPECT_EQ(text(1033), tested);
}

TEST_F(WindowCommands, FileWithoutAValidLineLeavesTestDataDisabled) {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string path =
        std::string(temp) + "sysproof-invalid-" + std::to_string(GetCurrentProcessId()) + ".txt";
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, "1,2,3\r\nno numbers here\r\n", 24, &written, nullptr);
    CloseHandle(file);

    answers = {path};
    send(dialog, control::readFile);
    DeleteFileA(path.c_str());
    EXPECT_EQ(text(control::lineCount), "0");
    EXPECT_EQ(text(control::filePath), path);
    EXPECT_EQ(text(control::estimate), "");
    EXPECT_FALSE(enabled(control::testData));
    EXPECT_NE(IsWindowEnabled(dialog), 0) << "enabled again after the read";
    // The box names the lines it skipped, and why, after the sentence.
    const std::string pick = std::to_string(Game::pickSize);
    const std::string lineHolds =
        "a line holds " + pick + " numbers, or a combination number and " + pick + " numbers";
    EXPECT_EQ(messages, std::vector<std::string>{
                            "The file holds no valid line, so there is nothing to test.\n\n2 "
                            "lines were skipped: line 1 holds 3 fields: " +
                            lineHolds + "; line 2 holds 3 fields: " + lineHolds + "."});

    // The file is gone now: the dialog would not offer it, but a name typed on the
    // command line can name anything.
    messages.clear();
    real.controller.openFile(path);
    EXPECT_EQ(text(control::lineCount), "0");
    EXPECT_EQ(messages, std::vector<std::string>{"cannot read \"" + path + "\": no such file."});
}

TEST_F(WindowCommands, TheEndClosesTheWindowAndEscapeDoesNot) {
    window->show();
    SetFocus(GetDlgItem(dialog, control::readFile));
    MSG escape{GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    IsDialogMessageA(dialog, &escape);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        DispatchMessageA(&message);
    }
    EXPECT_TRUE(window->exists());

    send(dialog, control::theEnd);
    EXPECT_FALSE(window->exists());
}

}  // namespace
}  // namespace sysproof::wintest
