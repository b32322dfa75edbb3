// What the window actually draws: text from the top-left or centred, wrapped at word
// boundaries, clipped to its control, and a replaced text repainted whole.

#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include "core/lottery_profile.h"
#include "tests/fltk/window_test_support.h"
#include "ui/control_ids.h"

namespace sysproof::fltk {
namespace {

using testing::ShownWindow;

// Checks what the window paints by reading its pixels back and taking the bounding box of the ink
// inside one control's rectangle. GoogleTest builds the fixture anew for each test, so a text or
// state set in one test does not reach the next. The drawing tests compare that box with the
// control's rectangle, with font measurements or with an earlier box; the last two tests need no
// pixels and ask the host and its widgets directly.
class MainWindowDrawing : public ::testing::Test {
  protected:
    MainWindowDrawing() : shown(mainWindowLayout<Lotto7of39>()) {}

    PixelRect rectOf(int controlId) {
        const Fl_Widget* widget = shown.host->control(controlId);
        return PixelRect{widget->x(), widget->y(), widget->w(), widget->h()};
    }
    PixelRect inkOf(int controlId) {
        // The pixels are read again on each call, so boxes taken before and after a text change
        // can be compared.
        return testing::inkBox(testing::readWindowPixels(shown.host->window()),
                               shown.host->window(), rectOf(controlId));
    }
    int lineHeight(FontRole role) {
        const ScreenFont& font = fontOf(shown.host->metrics().fonts, role);
        // fl_height() measures FLTK's current font, so the font has to be selected first.
        fl_font(font.face, font.size);
        return fl_height();
    }

    ShownWindow shown;
};

TEST_F(MainWindowDrawing, LabelsStartAtTheirTopLeftCorner) {
    const PixelRect rect = rectOf(1004);  // "Example"
    const PixelRect ink = inkOf(1004);
    ASSERT_GT(ink.width, 0);
    EXPECT_LE(ink.x - rect.x, 2);
    EXPECT_LE(ink.y - rect.y, lineHeight(FontRole::Dialog) / 2);
}

TEST_F(MainWindowDrawing, CentredLabelIsCentred) {
    const PixelRect rect = rectOf(1074);  // "only for"
    const PixelRect ink = inkOf(1074);
    ASSERT_GT(ink.width, 0);
    const int leftMargin = ink.x - rect.x;
    // With a rectangle at x 100, 60 wide, and ink at 110, 40 wide, the margins are 10 and 160 -
    // 150 = 10.
    const int rightMargin = rect.x + rect.width - (ink.x + ink.width);
    EXPECT_LE(std::abs(leftMargin - rightMargin), 3);
    // Text filling the whole width would also have equal margins, so a real gap is required.
    EXPECT_GT(leftMargin, 3);
}

TEST_F(MainWindowDrawing, LongTextWrapsAtWordsAndStaysInsideItsControl) {
    // The help text of 1003 needs two of its 20 units' lines.
    const PixelRect rect = rectOf(1003);
    const PixelRect ink = inkOf(1003);
    ASSERT_GT(ink.width, 0);
    // Ink taller than one line height means that a second line was drawn.
    EXPECT_GT(ink.height, lineHeight(FontRole::Dialog));
    // Nothing drawn below or right of the control, where the next controls start.
    const PixelRect below{rect.x, rect.y + rect.height, rect.width, 2};
    // inkOf looks only inside the control, so overflow needs its own strip just beneath it.
    EXPECT_EQ(testing::inkBox(testing::readWindowPixels(shown.host->window()), shown.host->window(),
                              below)
                  .width,
              0);
}

TEST_F(MainWindowDrawing, NewTextReplacesTheOldOneWhole) {
    EXPECT_EQ(inkOf(control::lineCount).width, 0);  // empty at start
    shown.host->setControlText(control::lineCount, "1234567890");
    const PixelRect wide = inkOf(control::lineCount);
    EXPECT_GT(wide.width, 0);
    shown.host->setControlText(control::lineCount, "7");
    const PixelRect narrow = inkOf(control::lineCount);
    EXPECT_GT(narrow.width, 0);
    // If digits are 6 pixels wide, ten take about 60 and the limit is 15; remains of the old text
    // would exceed it.
    EXPECT_LT(narrow.width, wide.width / 4);
    shown.host->setControlText(control::lineCount, "");
    EXPECT_EQ(inkOf(control::lineCount).width, 0);
    EXPECT_EQ(shown.host->controlText(control::lineCount), "");
}

TEST_F(MainWindowDrawing, TextsAreShownLiterally) {
    // A path may hold characters FLTK would otherwise read as symbols or shortcuts.
    const std::string path = "/home/a@b/&wheel@.txt";
    shown.host->setControlText(control::filePath, path);
    EXPECT_EQ(shown.host->controlText(control::filePath), path);
    const ScreenFont& font = fontOf(shown.host->metrics().fonts, FontRole::Path);
    fl_font(font.face, font.size);
    // fl_width counts every character literally, so a swallowed "@" or "&" would make the ink too
    // narrow.
    EXPECT_NEAR(inkOf(control::filePath).width, fl_width(path.c_str()), 3.0);
    shown.host->setControlText(control::theEnd, "@End");
    EXPECT_EQ(shown.host->controlText(control::theEnd), "@End");
    // FLTK starts a symbol at "@" and draws "@@" as one, so the label is escaped while controlText
    // returns the original.
    EXPECT_STREQ(shown.host->control(control::theEnd)->label(), "@@End");
}

TEST_F(MainWindowDrawing, UnknownIdentifiersAreIgnored) {
    for (const int id : {0, 1000, 1015, 1029, 1089, -5}) {
        shown.host->setControlText(id, "x");
        shown.host->enableControl(id, false);
        EXPECT_EQ(shown.host->control(id), nullptr);
        EXPECT_EQ(shown.host->controlText(id), "");
    }
}

TEST_F(MainWindowDrawing, DisablingAndEnablingAControlFollowsTheCall) {
    shown.host->enableControl(control::testData, true);
    EXPECT_TRUE(shown.host->control(control::testData)->active());
    shown.host->enableControl(control::readFile, false);
    EXPECT_FALSE(shown.host->control(control::readFile)->active());
    shown.host->enableControl(control::readFile, true);
    EXPECT_TRUE(shown.host->control(control::readFile)->active());
}

}  // namespace
}  // namespace sysproof::fltk
