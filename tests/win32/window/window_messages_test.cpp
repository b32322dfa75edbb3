// The window's own handling of messages: command decoding, closing, focus keeping.
// The command handling behind it is a recorder here.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "recording_commands.h"
#include "test_game.h"
#include "ui/control_ids.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/main_window.h"

namespace sysproof::wintest {
namespace {

// Each test gets a window of its own and a fresh recorder, so no command or focus change leaks
// from one test into the next. Tests send messages straight to the dialog, then look at the
// recorder or at the window's state.
class WindowMessages : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { win32::initialiseCommonControls(); }

    void SetUp() override {
        window = std::make_unique<win32::MainWindow>(gameLayout(), commands);
        // A fatal failure here makes gtest skip the test body, which would otherwise send messages
        // to a null handle.
        ASSERT_TRUE(window->exists());
        dialog = window->handle();
    }

    // Packs a command as a control would send it: identifier in the low word, notification in the
    // high word, control handle in lParam. SendMessageA returns after the window has handled it,
    // so no pump() is needed before checking.
    void sendCommand(WORD id, WORD notification) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, notification),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }

    // Lets queued messages (posted commands, focus changes) arrive.
    void pump() {
        MSG message;
        // The null window filter takes messages for every window of this thread. PeekMessageA does
        // not wait, so the loop ends once the queue is empty.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
            // IsDialogMessageA dispatches what it handles itself; dispatching such a message again
            // would deliver it twice.
            if (IsDialogMessageA(dialog, &message) == 0) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }

    // Declared before the window, so destroyed after it: the window never outlives the handler it
    // was given.
    RecordingCommands commands;
    std::unique_ptr<win32::MainWindow> window;
    HWND dialog = nullptr;
};

TEST_F(WindowMessages, HandsOnTheControlIdentifierWhateverTheNotification) {
    sendCommand(control::readFile, BN_CLICKED);
    sendCommand(control::testData, BN_DOUBLECLICKED);
    sendCommand(control::theEnd, 0xFFFF);
    // 1099 lies beyond control::last (1088), so an identifier outside the layout table must be
    // handed on too.
    sendCommand(1099, BN_CLICKED);
    EXPECT_EQ(commands.commands,
              (std::vector<int>{control::readFile, control::testData, control::theEnd, 1099}));
}

TEST_F(WindowMessages, SystemCloseCommandClosesTheWindow) {
    SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(window->exists());
    EXPECT_TRUE(commands.commands.empty()) << "closing is no button command";
}

TEST_F(WindowMessages, CloseMessageAloneLeavesTheWindowOpen) {
    // Only the handler's close (WM_CLOSE, then destroying) ends the window.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
    // Empties the queue first, so that anything the close message posted has taken effect before
    // the window is checked.
    pump();
    EXPECT_TRUE(window->exists());
}

TEST_F(WindowMessages, EscapeKeyOnlyReportsACancelCommand) {
    window->show();
    SetFocus(GetDlgItem(dialog, control::readFile));
    // Addressed to the focused button, because IsDialogMessageA handles only messages for the
    // dialog or its children.
    MSG escape{GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    IsDialogMessageA(dialog, &escape);
    pump();
    EXPECT_TRUE(window->exists());
    // IDCANCEL, which is none of the three buttons.
    EXPECT_EQ(commands.commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(WindowMessages, HostClosesAndDestroysTheWindow) {
    window->closeMainWindow();
    EXPECT_FALSE(window->exists());
}

TEST_F(WindowMessages, HostSetsTextsAndEnablesByIdentifier) {
    window->setControlText(control::lineCount, "12");
    window->setControlText(control::filePath, std::string(1000, 'p'));
    // Room for all 1000 characters and the terminator, so a shortened path could not be blamed on
    // this buffer.
    char text[1100] = {};
    GetDlgItemTextA(dialog, control::lineCount, text, sizeof text);
    EXPECT_STREQ(text, "12");
    GetDlgItemTextA(dialog, control::filePath, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(1000, 'p'));
    window->enableControl(control::testData, true);
    EXPECT_NE(IsWindowEnabled(GetDlgItem(dialog, control::testData)), 0);
    window->enableControl(control::testData, false);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, control::testData)), 0);
    window->enableWindow(false);
    EXPECT_EQ(IsWindowEnabled(dialog), 0);
    window->enableWindow(true);
    EXPECT_NE(IsWindowEnabled(dialog), 0);
}

TEST_F(WindowMessages, GivesTheFocusBackAfterDeactivation) {
    window->show();
    SetForegroundWindow(dialog);
    // A disabled control cannot take the focus, so the button is enabled before SetFocus.
    window->enableControl(control::testData, true);
    const HWND testData = GetDlgItem(dialog, control::testData);
    const HWND readFile = GetDlgItem(dialog, control::readFile);
    SetFocus(testData);
    ASSERT_EQ(GetFocus(), testData);

    // FALSE announces deactivation, when the focused control has to be remembered; TRUE below
    // announces activation, when it gets the focus back.
    SendMessageA(dialog, WM_NCACTIVATE, FALSE, 0);
    SetFocus(readFile);  // as if the focus had wandered meanwhile
    SendMessageA(dialog, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(GetFocus(), testData);

    // The saved focus is used once: a later activation leaves the focus where it is.
    SetFocus(readFile);
    SendMessageA(dialog, WM_NCACTIVATE, TRUE, 0);
    EXPECT_EQ(GetFocus(), readFile);
}

TEST_F(WindowMessages, OwnFontsLiveUntilTheWindowIsGone) {
    // The handle is fetched while the label exists; after closing there is no control left to ask.
    const auto title =
        reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(dialog, 1001), WM_GETFONT, 0, 0));
    LOGFONTA font{};
    ASSERT_NE(GetObjectA(title, sizeof font, &font), 0);
    window->closeMainWindow();
    ASSERT_FALSE(window->exists());
    // GetObjectA returns 0 for a deleted font, so it serves as the test of life: the font must
    // survive the native window and go with the MainWindow object.
    EXPECT_NE(GetObjectA(title, sizeof font, &font), 0) << "deleted with the window still there";
    window.reset();
    EXPECT_EQ(GetObjectA(title, sizeof font, &font), 0) << "never deleted";
}

}  // namespace
}  // namespace sysproof::wintest
