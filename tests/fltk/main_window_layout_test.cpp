// The real FLTK window against the layout table: every control where the dialog-unit
// mapping puts it, with its caption, kind, font and state, and the window around them.

#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "core/lottery_profile.h"
#include "tests/fltk/bmp_builder.h"
#include "tests/fltk/window_test_support.h"
#include "tests/support/games.h"
#include "ui/control_ids.h"
#include "ui/fltk/control_widgets.h"

namespace sysproof::fltk {
namespace {

using testing::ShownWindow;

template <class P>
class MainWindowLayout : public ::testing::Test {
  protected:
    const WindowLayout& layout = mainWindowLayout<P>();
    testing::RecordingSink sink;
};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(MainWindowLayout, Games);

bool isKind(const Fl_Widget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return dynamic_cast<const CommandButton*>(widget) != nullptr;
        case ControlKind::Label:
        case ControlKind::CentredLabel:
            return dynamic_cast<const StaticText*>(widget) != nullptr;
        case ControlKind::Frame:
            return dynamic_cast<const GroupFrame*>(widget) != nullptr;
        case ControlKind::Line:
            return dynamic_cast<const EtchedLine*>(widget) != nullptr;
        case ControlKind::Picture:
            return dynamic_cast<const PictureBox*>(widget) != nullptr;
    }
    return false;
}

TYPED_TEST(MainWindowLayout, EveryControlAtItsMappedRectangleWithCaptionFontAndState) {
    ShownWindow shown(this->layout);
    const MainWindow& host = *shown.host;
    const DialogBaseUnits units = host.metrics().units;
    EXPECT_EQ(host.window().children(), mainWindowControlCount);

    for (std::size_t i = 0; i < this->layout.controls.size(); ++i) {
        const ControlSpec& spec = this->layout.controls[i];
        SCOPED_TRACE(spec.id);
        const Fl_Widget* widget = host.control(spec.id);
        ASSERT_NE(widget, nullptr);
        // Creation order is identifier order: drawing order and focus order follow it.
        EXPECT_EQ(host.window().child(static_cast<int>(i)), widget);
        EXPECT_TRUE(isKind(widget, spec.kind));

        const PixelRect expected = mapDialogRect(spec.rect, units);
        EXPECT_EQ((PixelRect{widget->x(), widget->y(), widget->w(), widget->h()}), expected);

        EXPECT_EQ(host.controlText(spec.id), spec.caption);
        const bool showsText = spec.kind == ControlKind::PushButton ||
                               spec.kind == ControlKind::Label ||
                               spec.kind == ControlKind::CentredLabel;
        if (showsText) {
            EXPECT_STREQ(widget->label(), std::string(spec.caption).c_str());
            const ScreenFont& font = fontOf(host.metrics().fonts, spec.font);
            EXPECT_EQ(widget->labelfont(), font.face);
            EXPECT_EQ(widget->labelsize(), font.size);
        }
        // Only the three buttons are tab stops, and only "Test data" starts disabled.
        EXPECT_EQ(const_cast<Fl_Widget*>(widget)->visible_focus() != 0,
                  spec.kind == ControlKind::PushButton);
        EXPECT_EQ(widget->active() != 0, spec.id != control::testData);
        EXPECT_TRUE(widget->visible());
    }
    EXPECT_TRUE(host.windowEnabled());
}

TYPED_TEST(MainWindowLayout, WindowHasTheCaptionAndTheProportionsOfItsUnits) {
    ShownWindow shown(this->layout);
    const MainWindow& host = *shown.host;
    const Fl_Window& window = host.window();
    const DialogBaseUnits units = host.metrics().units;
    EXPECT_STREQ(window.label(), "Quorrel - PELLARD");
    EXPECT_EQ(window.w(), mulDivRounded(609, units.x, 4));
    EXPECT_EQ(window.h(), mulDivRounded(406, units.y, 8));
    // No window manager runs here, so the window sits where it asked to be, except that
    // FLTK keeps room for a title bar above the client area, as the Windows position of
    // the whole window includes its caption.
    EXPECT_EQ(window.x(), mulDivRounded(32, units.x, 4));
    EXPECT_GE(window.y(), mulDivRounded(6, units.y, 8));
    EXPECT_LE(window.y(), mulDivRounded(6, units.y, 8) + 20);

    // The display runs at 96 dots per inch, where the stand-in face gives the template
    // font's own base units: the window then has the Windows window's pixel size.
    ASSERT_EQ(host.metrics().dotsPerInch, 96);
    EXPECT_EQ(fontOf(host.metrics().fonts, FontRole::Dialog).size, 11);
    EXPECT_EQ(units.x, 6) << "is the Liberation Sans face installed?";
    EXPECT_EQ(units.y, 13);
    EXPECT_EQ(window.w(), 914);
    EXPECT_EQ(window.h(), 660);

    // A dialog of fixed size: the window manager is told the smallest and largest size.
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(fl_display, fl_xid(&window), &hints, &supplied), 0);
    EXPECT_EQ(hints.min_width, window.w());
    EXPECT_EQ(hints.max_width, window.w());
    EXPECT_EQ(hints.min_height, window.h());
    EXPECT_EQ(hints.max_height, window.h());
}

// The icon as the window manager reads it: width, height, then ARGB pixels.
std::vector<unsigned long> netWmIcon(const Fl_Window& window) {
    const Atom property = XInternAtom(fl_display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(fl_display, fl_xid(&window), property, 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
        XFree(data);
    }
    return values;
}

TYPED_TEST(MainWindowLayout, PictureAtItsOwnSizeAndTheIcon) {
    const auto banner = testing::makeBmp({.width = 200, .height = 500});
    const auto icon = testing::makeBmp({.width = 32, .height = 32});
    ShownWindow shown(this->layout, WindowPictures{banner, icon});
    MainWindow& host = *shown.host;

    const Fl_Widget* picture = host.control(control::picture);
    const PixelRect laidOut =
        mapDialogRect(this->layout.find(control::picture)->rect, host.metrics().units);
    EXPECT_EQ(picture->x(), laidOut.x);
    EXPECT_EQ(picture->y(), laidOut.y);
    EXPECT_EQ(picture->w(), 200);
    EXPECT_EQ(picture->h(), 500);

    const std::vector<unsigned char> pixels = testing::readWindowPixels(host.window());
    for (const auto& [column, row] : {std::pair{0, 0}, {199, 0}, {0, 499}, {123, 321}}) {
        const std::size_t at = (static_cast<std::size_t>(picture->y() + row) * host.window().w() +
                                picture->x() + column) *
                               3;
        EXPECT_EQ(pixels[at], testing::redAt(column, row)) << column << "," << row;
        EXPECT_EQ(pixels[at + 1], testing::greenAt(column, row)) << column << "," << row;
        EXPECT_EQ(pixels[at + 2], testing::blueAt(column, row)) << column << "," << row;
    }

    // Every size a desktop may ask for, one after the other; the drawn 32 x 32 as drawn.
    const std::vector<unsigned long> iconProperty = netWmIcon(host.window());
    std::vector<unsigned long> sizes;
    std::size_t drawnAt = 0;
    for (std::size_t at = 0; at + 2 <= iconProperty.size();
         at += 2 + iconProperty[at] * iconProperty[at + 1]) {
        EXPECT_EQ(iconProperty[at], iconProperty[at + 1]);
        sizes.push_back(iconProperty[at]);
        drawnAt = iconProperty[at] == 32 ? at : drawnAt;
    }
    EXPECT_EQ(sizes, (std::vector<unsigned long>{16, 32, 48, 64, 128}));
    const unsigned long topLeft = iconProperty[drawnAt + 2] & 0xFFFFFF;
    EXPECT_EQ(topLeft, (static_cast<unsigned long>(testing::redAt(0, 0)) << 16) |
                           (static_cast<unsigned long>(testing::greenAt(0, 0)) << 8) |
                           testing::blueAt(0, 0));
}

// At 192 dots per inch the place of the picture is twice the bitmap's size, and the
// picture fills it.
TYPED_TEST(MainWindowLayout, PictureFillsALargerPlace) {
    const auto banner = testing::makeBmp({.width = 200, .height = 500});
    const WindowMetrics metrics = measureWindowMetrics(this->layout, 192);
    MainWindow host(this->layout, this->sink, metrics, WindowPictures{banner, {}});
    const auto* picture = dynamic_cast<const PictureBox*>(host.control(control::picture));
    ASSERT_NE(picture, nullptr);
    const PixelRect laidOut =
        mapDialogRect(this->layout.find(control::picture)->rect, metrics.units);
    ASSERT_GT(laidOut.width, 300);
    EXPECT_EQ((PixelRect{picture->x(), picture->y(), picture->w(), picture->h()}), laidOut);
    ASSERT_NE(picture->shownImage(), nullptr);
    EXPECT_EQ(picture->shownImage()->w(), laidOut.width);
    EXPECT_EQ(picture->shownImage()->h(), laidOut.height);
}

TYPED_TEST(MainWindowLayout, WithoutPicturesThePictureKeepsItsRectangleAndThereIsNoIcon) {
    ShownWindow shown(this->layout);
    const Fl_Widget* picture = shown.host->control(control::picture);
    const PixelRect laidOut =
        mapDialogRect(this->layout.find(control::picture)->rect, shown.host->metrics().units);
    EXPECT_EQ((PixelRect{picture->x(), picture->y(), picture->w(), picture->h()}), laidOut);
    EXPECT_TRUE(netWmIcon(shown.host->window()).empty());
}

}  // namespace
}  // namespace sysproof::fltk
