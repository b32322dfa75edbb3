// Real input to the real window, through the X server: clicks and keys sent with
// xdotool, a window manager's close request, and focus moving to another window and back.

#include <gtest/gtest.h>

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "core/lottery_profile.h"
#include "tests/fltk/window_test_support.h"
#include "ui/control_ids.h"

namespace sysproof::fltk {
namespace {

using testing::ShownWindow;

class MainWindowInput : public ::testing::Test {
  public:
    MainWindowInput() : shown(mainWindowLayout<Lotto7of39>()) {}

    bool click(int controlId) {
        int x = 0;
        int y = 0;
        testing::screenCentre(*host().control(controlId), x, y);
        return testing::clickAt(x, y);
    }
    // Waits until the window has decoded count commands, then a moment for any more.
    const std::vector<int>& commandsAfter(std::size_t count) {
        testing::pumpUntil([&] { return shown.sink.commands.size() >= count; }, 2.0);
        testing::pumpFor(0.1);
        return shown.sink.commands;
    }
    // The input sent so far has been handled: xdotool returns once the server has it.
    const std::vector<int>& commandsNow() {
        XSync(fl_display, False);
        testing::pumpFor(0.2);
        return shown.sink.commands;
    }
    MainWindow& host() { return *shown.host; }
    // Keyboard input goes where the pointer is; no window manager gives the focus here.
    bool pointAtWindow() {
        int x = 0;
        int y = 0;
        testing::screenCentre(*host().control(1002), x, y);
        return testing::xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    }
    bool sendDeleteWindow() {
        // What a window manager sends when its close button is pressed.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = fl_xid(&host().window());
        event.xclient.message_type = XInternAtom(fl_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(fl_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        const bool sent =
            XSendEvent(fl_display, event.xclient.window, False, NoEventMask, &event) != 0;
        XFlush(fl_display);
        return sent;
    }

    ShownWindow shown;
};

TEST_F(MainWindowInput, EachButtonSendsItsCommandAndLabelsSendNone) {
    ASSERT_TRUE(click(control::readFile));
    EXPECT_EQ(commandsAfter(1), (std::vector<int>{control::readFile}));
    ASSERT_TRUE(click(control::testData));  // disabled: nothing
    ASSERT_TRUE(click(1025));               // a label: nothing
    EXPECT_EQ(commandsNow().size(), 1u);
    host().enableControl(control::testData, true);
    ASSERT_TRUE(click(control::testData));
    ASSERT_TRUE(click(control::theEnd));
    EXPECT_EQ(commandsAfter(3),
              (std::vector<int>{control::readFile, control::testData, control::theEnd}));
    // Closing is the command handling's decision; the window only reported the button.
    EXPECT_TRUE(host().isOpen());
}

TEST_F(MainWindowInput, TabMovesTheFocusAcrossTheEnabledButtonsInIdentifierOrder) {
    ASSERT_TRUE(pointAtWindow());
    host().enableControl(control::testData, true);
    host().control(control::readFile)->take_focus();
    ASSERT_TRUE(testing::xdotool("key Tab"));
    testing::pumpUntil([&] { return Fl::focus() == host().control(control::testData); }, 2.0);
    EXPECT_EQ(Fl::focus(), host().control(control::testData));
    ASSERT_TRUE(testing::xdotool("key Tab"));
    testing::pumpUntil([&] { return Fl::focus() == host().control(control::theEnd); }, 2.0);
    EXPECT_EQ(Fl::focus(), host().control(control::theEnd));
}

TEST_F(MainWindowInput, SpacePressesTheFocusedButtonButEscapeDoesNotClose) {
    ASSERT_TRUE(pointAtWindow());
    host().control(control::readFile)->take_focus();
    ASSERT_TRUE(testing::xdotool("key space"));
    EXPECT_EQ(commandsAfter(1), (std::vector<int>{control::readFile}));
    ASSERT_TRUE(testing::xdotool("key Escape"));
    EXPECT_EQ(commandsNow().size(), 1u);
    EXPECT_TRUE(host().isOpen());
}

TEST_F(MainWindowInput, WindowManagerCloseIsTheEndCommand) {
    ASSERT_TRUE(sendDeleteWindow());
    EXPECT_EQ(commandsAfter(1), (std::vector<int>{control::theEnd}));
}

TEST_F(MainWindowInput, InputWhileBusyIsDroppedNotDeferred) {
    host().enableWindow(false);
    EXPECT_FALSE(host().windowEnabled());
    // While a read or a check runs no events are handled, so these wait in the queue...
    ASSERT_TRUE(click(control::readFile));
    ASSERT_TRUE(click(control::theEnd));
    ASSERT_TRUE(sendDeleteWindow());
    XSync(fl_display, False);
    // ...and are handled, and dropped, when the window becomes usable again.
    host().enableWindow(true);
    EXPECT_TRUE(host().windowEnabled());
    EXPECT_TRUE(commandsNow().empty());
    ASSERT_TRUE(click(control::readFile));
    EXPECT_EQ(commandsAfter(1), (std::vector<int>{control::readFile}));
}

TEST_F(MainWindowInput, ClosingTheWindowEndsItsRun) {
    shown.sink.onCommand = [&](int id) {
        if (id == control::theEnd) {
            host().closeMainWindow();
        }
    };
    Fl::add_timeout(
        0.05, [](void* self) { static_cast<MainWindowInput*>(self)->click(control::theEnd); },
        this);
    host().runUntilClosed();
    EXPECT_FALSE(host().isOpen());
    EXPECT_EQ(shown.sink.commands, (std::vector<int>{control::theEnd}));
}

TEST_F(MainWindowInput, FocusComesBackToItsButtonWhenTheWindowIsActivatedAgain) {
    Fl_Window other(700, 700, 200, 100, "other program");
    other.show();
    testing::pumpUntil([&] { return other.visible() != 0; });
    const std::string mainId = std::to_string(fl_xid(&host().window()));
    const std::string otherId = std::to_string(fl_xid(&other));
    ASSERT_TRUE(testing::xdotool("windowfocus --sync " + mainId));
    testing::pumpFor(0.1);
    host().control(control::theEnd)->take_focus();
    ASSERT_EQ(Fl::focus(), host().control(control::theEnd));

    ASSERT_TRUE(testing::xdotool("windowfocus --sync " + otherId));
    testing::pumpUntil([&] { return Fl::focus() != host().control(control::theEnd); }, 2.0);
    EXPECT_NE(Fl::focus(), host().control(control::theEnd));
    EXPECT_EQ(host().window().savedFocus(), host().control(control::theEnd));

    ASSERT_TRUE(testing::xdotool("windowfocus --sync " + mainId));
    testing::pumpUntil([&] { return Fl::focus() == host().control(control::theEnd); }, 2.0);
    EXPECT_EQ(Fl::focus(), host().control(control::theEnd));
    EXPECT_EQ(host().window().savedFocus(), nullptr);
    other.hide();
}

}  // namespace
}  // namespace sysproof::fltk
