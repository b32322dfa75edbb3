/*
 * Plays the events of a read to a WindowReadListener and compares the calls it makes on a
 * RecordingWindow, which lists them as text in order. A read goes from readStarted through
 * highestRaised and lineStored to readEnded, and one listener may serve several in turn. Tests
 * about later events empty the call list after readStarted, so the clearing of the grid does not
 * mix with what they check.
 */
#include "ui/window_read_listener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_window.h"
#include "ui/control_ids.h"
#include "ui/result_grid.h"

namespace sysproof {
namespace {

using testing_support::RecordingWindow;

// The texts one control was given, in order.
std::vector<std::string> textsOf(const RecordingWindow& window, int controlId) {
    // The space and bracket end the id, so control 101 does not match the calls of control 1011.
    const std::string prefix = "text " + std::to_string(controlId) + " [";
    std::vector<std::string> texts;
    for (const std::string& call : window.calls) {
        if (call.rfind(prefix, 0) == 0) {
            // Cuts the prefix and the closing bracket: "text 1011 [38]" has 14 characters, 11 of
            // them prefix, which leaves 2, "38".
            texts.push_back(call.substr(prefix.size(), call.size() - prefix.size() - 1));
        }
    }
    return texts;
}

// The whole list is compared, so the order counts and an extra call fails.
TEST(WindowReadListener, StartDisablesTheWindowThenClearsTheGrid) {
    RecordingWindow window;
    WindowReadListener listener(window);
    listener.readStarted();

    std::vector<std::string> expected{"window off"};
    for (const CellText& cell : clearedGridTexts()) {
        expected.push_back("text " + std::to_string(cell.controlId) + " [" + cell.text + "]");
    }
    EXPECT_EQ(window.calls, expected);
}

TEST(WindowReadListener, ShowsEveryRaiseOfTheHighestNumber) {
    RecordingWindow window;
    WindowReadListener listener(window);
    listener.readStarted();
    window.calls.clear();
    listener.highestRaised(7);
    listener.highestRaised(38);
    // Both raises are written at once, unlike the line count, which is held back between
    // intervals.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"text 1011 [7]", "text 1011 [38]"}));
}

// With no line stored, readEnded has no count to write, so enabling the window is its only call.
TEST(WindowReadListener, EndEnablesTheWindowLeavingTheCountOfAnEmptyRead) {
    RecordingWindow window;
    WindowReadListener listener(window);
    listener.readStarted();
    window.calls.clear();
    listener.readEnded();
    EXPECT_EQ(window.calls, std::vector<std::string>{"window on"});
}

// The count is written now and then during a read, but at its end the label holds
// exactly the number of stored lines, however many there were.
TEST(WindowReadListener, LineCountIsExactWhenTheReadEnds) {
    constexpr std::int32_t interval = WindowReadListener::lineCountInterval;
    // The sizes sit on both sides of the interval, where a count could be left unwritten or
    // written twice.
    for (const std::int32_t lines :
         {1, 2, interval - 1, interval, interval + 1, 3 * interval + 5}) {
        RecordingWindow window;
        WindowReadListener listener(window);
        listener.readStarted();
        window.calls.clear();
        for (std::int32_t count = 1; count <= lines; ++count) {
            listener.lineStored(count);
        }
        listener.readEnded();

        const std::vector<std::string> counts = textsOf(window, control::lineCount);
        ASSERT_FALSE(counts.empty()) << lines;
        EXPECT_EQ(counts.front(), "1") << lines;
        EXPECT_EQ(counts.back(), std::to_string(lines)) << lines;
        // At most the first count, one per full interval and the last: 3 * interval + 5 lines
        // allow 2 + 3 = 5 writes.
        EXPECT_LE(counts.size(), static_cast<std::size_t>(2 + lines / interval)) << lines;
        // The final count is written before the window is enabled again.
        EXPECT_EQ(window.calls.back(), "window on") << lines;
    }
}

// One listener serves every read of a window; a later read starts from zero again.
TEST(WindowReadListener, SecondReadDoesNotCarryTheFirstCount) {
    RecordingWindow window;
    WindowReadListener listener(window);
    listener.readStarted();
    for (std::int32_t count = 1; count <= 5; ++count) {
        listener.lineStored(count);
    }
    listener.readEnded();
    listener.readStarted();
    window.calls.clear();
    // Had the 5 of the first read survived readStarted, it could be written here as the count of
    // an empty read.
    listener.readEnded();
    EXPECT_EQ(window.calls, std::vector<std::string>{"window on"});
}

}  // namespace
}  // namespace sysproof
