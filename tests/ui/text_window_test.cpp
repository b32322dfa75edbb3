/*
 * Builds a TextWindow from a game's main window layout and the path its file chooser is to answer,
 * changes it through the setters, and reads the state back by control identifier. The tests pin
 * the starting state, the treatment of unknown identifiers, the repeated chooser answer and the
 * effect of closing.
 */
#include "tests/support/text_window.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

template <class P>
class TextWindowTest : public ::testing::Test {};
TYPED_TEST_SUITE(TextWindowTest, testing::Games);

TYPED_TEST(TextWindowTest, StartsAsTheWindowIsFirstShown) {
    const WindowLayout& layout = mainWindowLayout<TypeParam>();
    const TextWindow window(layout, "");
    ASSERT_EQ(window.controls().size(), layout.controls.size());
    int previousId = 0;
    for (const TextWindow::Control& control : window.controls()) {
        // Starting from 0, this requires positive, strictly ascending identifiers, so a duplicate
        // cannot hide a missing control behind the equal sizes.
        EXPECT_LT(previousId, control.id);
        previousId = control.id;
        const ControlSpec* spec = layout.find(control.id);
        // Ends the test on an identifier the layout lacks, since the next check reads through the
        // pointer.
        ASSERT_NE(spec, nullptr) << control.id;
        EXPECT_EQ(control.text, spec->caption) << control.id;
        EXPECT_EQ(control.enabled, control.id != control::testData) << control.id;
    }
    EXPECT_TRUE(window.windowEnabled());
    EXPECT_FALSE(window.closed());
    EXPECT_EQ(window.text(control::filePath), "Name and path of text file");
    EXPECT_EQ(window.text(control::estimate), "Description what we have to do");
    EXPECT_EQ(window.text(1075), TypeParam::gameLabel);
}

TEST(TextWindow, ChangesOnlyControlsItHas) {
    TextWindow window(mainWindowLayout<Lotto7of39>(), "");
    window.setControlText(control::lineCount, "12");
    window.enableControl(control::testData, true);
    window.setControlText(1015, "no such control");  // a gap in the identifiers
    window.enableControl(9999, false);
    EXPECT_EQ(window.text(control::lineCount), "12");
    EXPECT_TRUE(window.controlEnabled(control::testData));
    // An unknown identifier reads as empty text and as disabled, and the count below shows that
    // the two calls added no control.
    EXPECT_EQ(window.text(1015), "");
    EXPECT_FALSE(window.controlEnabled(1015));
    EXPECT_EQ(window.controls().size(), static_cast<std::size_t>(mainWindowControlCount));

    window.enableWindow(false);
    EXPECT_FALSE(window.windowEnabled());
    window.enableWindow(true);
    EXPECT_TRUE(window.windowEnabled());
}

TEST(TextWindow, ChooserAnswersTheChosenFileEveryTime) {
    TextWindow window(mainWindowLayout<Lotto6of60>(), "/data/wheel.txt");
    EXPECT_EQ(window.chooseSystemFile(), "/data/wheel.txt");
    EXPECT_EQ(window.chooseSystemFile(), "/data/wheel.txt");
}

TEST(TextWindow, KeepsItsLastTextsOnceClosed) {
    TextWindow window(mainWindowLayout<Lotto7of39>(), "");
    window.setControlText(control::lineCount, "3");
    window.closeMainWindow();
    // Each of these three calls would show if it took effect, because testData starts disabled and
    // the window enabled.
    window.setControlText(control::lineCount, "4");
    window.enableControl(control::testData, true);
    window.enableWindow(false);
    EXPECT_TRUE(window.closed());
    EXPECT_EQ(window.text(control::lineCount), "3");
    EXPECT_FALSE(window.controlEnabled(control::testData));
    EXPECT_TRUE(window.windowEnabled());
}

}  // namespace
}  // namespace sysproof
