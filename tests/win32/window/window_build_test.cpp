// The main window as built by the Win32 back end, read back through the real API and
// compared with the layout table of this binary's game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "recording_commands.h"
#include "test_game.h"
#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/win32/common_controls.h"
#include "ui/win32/font_height.h"
#include "ui/win32/main_window.h"
#include "window_probe.h"

namespace sysproof::wintest {
namespace {

// Window class names ignore case, and GetClassName may answer in another case than the table uses.
// The invariant locale keeps the user's language settings out of the comparison; -1 means
// null-terminated.
bool sameText(std::string a, std::string b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_EQUAL;
}

// Builds a new window from the game's layout for each test. The window is declared after the
// command sink it is given, so it is destroyed first; dialog is merely its handle and is not
// released here.
class BuiltWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { win32::initialiseCommonControls(); }

    void SetUp() override {
        window = std::make_unique<win32::MainWindow>(layout, commands);
        // A fatal failure in SetUp skips the test body, so no test goes on with a null handle.
        ASSERT_TRUE(window->exists());
        dialog = window->handle();
    }

    const WindowLayout& layout = gameLayout();
    RecordingCommands commands;
    std::unique_ptr<win32::MainWindow> window;
    HWND dialog = nullptr;
};

TEST_F(BuiltWindow, HoldsTheTablesControlsInIdentifierOrder) {
    const std::vector<HWND> children = childrenInZOrder(dialog);
    // Must be fatal: the loop uses the child's position as an index into the table.
    ASSERT_EQ(children.size(), static_cast<std::size_t>(mainWindowControlCount));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ControlSpec& entry = layout.controls[i];
        const HWND child = children[i];
        SCOPED_TRACE("control " + std::to_string(entry.id));
        EXPECT_EQ(GetDlgCtrlID(child), entry.id);
        // GetDlgItem returns the first child with the identifier, so this also fails when an
        // earlier control already uses it.
        EXPECT_EQ(GetDlgItem(dialog, entry.id), child);
        EXPECT_TRUE(sameText(className(child), std::string(controlClassName(entry.kind))))
            << className(child);
        const auto style = static_cast<std::uint32_t>(GetWindowLongA(child, GWL_STYLE));
        // The disabled bit is state rather than part of the kind's style;
        // StartsWithTestDataDisabledAndEverythingElseEnabled checks it.
        EXPECT_EQ(style & ~static_cast<std::uint32_t>(WS_DISABLED), controlStyle(entry.kind));
        // The dialog manager adds WS_EX_NOPARENTNOTIFY to the controls it creates, so it is masked
        // out.
        EXPECT_EQ(GetWindowLongA(child, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
        EXPECT_EQ(windowText(child), entry.caption);
    }
}

TEST_F(BuiltWindow, ShowsTheGamesCaptions) {
    EXPECT_EQ(windowText(GetDlgItem(dialog, 1075)), Game::gameLabel);
    EXPECT_EQ(windowText(GetDlgItem(dialog, 1003)), Game::formatHelpText);
    EXPECT_EQ(windowText(GetDlgItem(dialog, 1008)), Game::passPlanText);
    EXPECT_EQ(windowText(GetDlgItem(dialog, 1010)), Game::limitationText);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(windowText(GetDlgItem(dialog, 1005 + static_cast<int>(i))),
                  Game::exampleLines[i]);
        EXPECT_EQ(windowText(GetDlgItem(dialog, control::passTitles[i])), Game::passTitles[i]);
        EXPECT_EQ(windowText(GetDlgItem(dialog, control::rowCaptions[i])), Game::winLabels[i]);
    }
}

TEST_F(BuiltWindow, PlacesEveryControlAtItsMappedRectangle) {
    for (const ControlSpec& entry : layout.controls) {
        SCOPED_TRACE("control " + std::to_string(entry.id));
        // The table holds dialog units, so its rectangle is mapped to pixels before it is
        // compared.
        const RECT expected = mapped(dialog, entry.rect);
        const RECT actual = placeInParent(GetDlgItem(dialog, entry.id));
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        if (entry.kind == ControlKind::Picture) {
            // The picture shows the banner at its own size, not the table's.
            EXPECT_EQ(actual.right - actual.left, 200);
            EXPECT_EQ(actual.bottom - actual.top, 500);
        } else {
            EXPECT_EQ(actual.right, expected.right);
            EXPECT_EQ(actual.bottom, expected.bottom);
        }
    }
}

TEST_F(BuiltWindow, GivesEachControlItsFontAtTheDisplaysResolution) {
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(dialogFont, nullptr);
    const int pixelsPerInch = screenPixelsPerInch();
    // The first font seen for each role other than Dialog, against which later controls of that
    // role are compared.
    std::map<FontRole, HFONT> fontOfRole;
    for (const ControlSpec& entry : layout.controls) {
        SCOPED_TRACE("control " + std::to_string(entry.id));
        const HWND control = GetDlgItem(dialog, entry.id);
        const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        if (entry.font == FontRole::Dialog) {
            // Etched lines and the picture draw no text and keep no font.
            const bool drawsText =
                entry.kind != ControlKind::Line && entry.kind != ControlKind::Picture;
            // A null font passes only for the kinds that draw no text; any other control must
            // report the dialog's own font.
            EXPECT_TRUE(font == dialogFont || (!drawsText && font == nullptr)) << font;
            continue;
        }
        ASSERT_NE(font, dialogFont);
        // One font object per role, shared by all its controls.
        const auto [known, isNew] = fontOfRole.emplace(entry.font, font);
        // emplace keeps an existing entry, so for the second control of a role this compares its
        // font with the first one's. For a new role it compares the font with itself and passes.
        EXPECT_EQ(known->second, font);
        const FontSpec* expected = nullptr;
        for (const FontSpec& candidate : layout.fonts) {
            if (candidate.role == entry.font) {
                expected = &candidate;
            }
        }
        ASSERT_NE(expected, nullptr);
        const LOGFONTA got = fontOf(control);
        // Both sides use the screen's resolution, so the test does not depend on the display
        // scaling.
        EXPECT_EQ(got.lfHeight, win32::fontHeightForPoints(expected->points, pixelsPerInch));
        EXPECT_EQ(got.lfWeight, expected->weight);
        EXPECT_EQ(std::string(got.lfFaceName), expected->face);
        EXPECT_EQ(got.lfItalic, 0);
        EXPECT_EQ(got.lfUnderline, 0);
        EXPECT_EQ(got.lfStrikeOut, 0);
        EXPECT_EQ(got.lfCharSet, 0);
        EXPECT_EQ(got.lfWidth, 0);
    }
    // Guards the loop itself: a role that no control uses would otherwise go unchecked without a
    // failure.
    EXPECT_EQ(fontOfRole.size(), 6u);
}

TEST_F(BuiltWindow, TemplateFontIsEightPointMsSansSerif) {
    const LOGFONTA font = fontOf(dialog);
    EXPECT_EQ(std::string(font.lfFaceName), "MS Sans Serif");
    EXPECT_EQ(font.lfHeight, win32::fontHeightForPoints(8, screenPixelsPerInch()));
    EXPECT_EQ(font.lfWeight, 400);
}

TEST_F(BuiltWindow, StartsWithTestDataDisabledAndEverythingElseEnabled) {
    for (const ControlSpec& entry : layout.controls) {
        // Both sides are booleans: a control must be enabled exactly when it is not testData.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, entry.id)) != 0, entry.id != control::testData)
            << "control " << entry.id;
    }
    // Asked separately, because a disabled parent does not change what IsWindowEnabled says about
    // its children.
    EXPECT_NE(IsWindowEnabled(dialog), 0);
}

TEST_F(BuiltWindow, IsAHiddenPopupWithCaptionAndNoSystemMenu) {
    const auto style = static_cast<std::uint32_t>(GetWindowLongA(dialog, GWL_STYLE));
    // Windows adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(style & ~static_cast<std::uint32_t>(WS_CLIPSIBLINGS), layout.window.style);
    EXPECT_EQ(style & WS_SYSMENU, 0u) << "no close box";
    EXPECT_EQ(style & WS_VISIBLE, 0u);
    // For a popup GetParent answers with the owner, so this and the next line both require that
    // there is none.
    EXPECT_EQ(GetParent(dialog), nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    EXPECT_EQ(windowText(dialog), "Quorrel - PELLARD");
}

TEST_F(BuiltWindow, SitsAtItsTemplatePositionWithItsTemplateSize) {
    // The template places the client area, in dialog units from the screen's corner.
    // The dialog manager then keeps the frame on the work area: it always moves it down,
    // as y 6 leaves no room for the caption, and moves it left when a high resolution
    // makes the window too wide for its x (by how much is the platform's affair).
    const RECT corner = mapped(dialog, {layout.window.rect.x, layout.window.rect.y, 0, 0});
    // Adjusting an empty rectangle yields the frame's thickness as offsets, negative at the left
    // and top. Adding them to the client corner gives the frame corner: 100 with a border of -8
    // gives 92.
    RECT border{0, 0, 0, 0};
    AdjustWindowRectEx(&border, GetWindowLongA(dialog, GWL_STYLE), FALSE,
                       GetWindowLongA(dialog, GWL_EXSTYLE));
    RECT frame{};
    GetWindowRect(dialog, &frame);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG left = corner.left + border.left;
    // If the frame fits at its own x it must be exactly there; otherwise only staying within the
    // work area is required.
    if (left + (frame.right - frame.left) <= work.right) {
        EXPECT_EQ(frame.left, left);
    } else {
        EXPECT_GE(frame.left, work.left);
        EXPECT_LE(frame.right, work.right);
    }
    // With the corner at 10 and a top border of -26 the frame would start at -16, so the top of
    // the work area, say 0, wins.
    EXPECT_EQ(frame.top, std::max(work.top, corner.top + border.top));

    // Mapped from the origin, so right and bottom are the width and height, as they are in the
    // rectangle from GetClientRect.
    const RECT size = mapped(dialog, {0, 0, layout.window.rect.width, layout.window.rect.height});
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

TEST_F(BuiltWindow, CarriesTheIconAtBothSizes) {
    const auto big = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0));
    for (const auto& [icon, size] : {std::pair{big, 32}, std::pair{small, 16}}) {
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_NE(GetIconInfo(icon, &info), 0);
        // The colour bitmap is measured because the mask of an icon without one holds two images,
        // one above the other.
        const SIZE got = bitmapSize(info.hbmColor);
        EXPECT_EQ(got.cx, size);
        EXPECT_EQ(got.cy, size);
        // GetIconInfo makes new bitmaps that the caller must delete; the icon itself stays with
        // the window.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST_F(BuiltWindow, PictureShowsTheBannerAtItsNaturalSize) {
    const HWND picture = GetDlgItem(dialog, control::picture);
    // STM_GETIMAGE makes no copy for the caller, so unlike the icon's bitmaps this one is not
    // deleted here.
    const auto bitmap =
        reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    const SIZE size = bitmapSize(bitmap);
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 500);
}

}  // namespace
}  // namespace sysproof::wintest
