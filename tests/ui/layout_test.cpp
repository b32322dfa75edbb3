/*
 * Checks the table that describes the main window, once for each game profile, and the window
 * class and style that belong to each control kind. The typed tests take a layout from
 * mainWindowLayout, look controls up by identifier and compare them with literal positions, with
 * the profile's texts and with the named identifiers in control::. A missing control is reported
 * by the lookup helper and the test goes on. Two plain tests at the end compare the two games with
 * each other and pin the class and style values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lottery_profile.h"
#include "tests/support/games.h"
#include "ui/control_ids.h"
#include "ui/layout.h"

namespace sysproof {

// GoogleTest finds this overload by argument-dependent lookup, which does not look into an unnamed
// namespace, so it stands before the one below. A failed comparison then prints a rectangle as
// {32, 6, 609, 406}.
void PrintTo(const DialogRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

using K = ControlKind;
using F = FontRole;

struct ProfileCaption {
    int id;
    std::string_view text;
};

// The one list of captions that depend on the game. CaptionsSpellOutTheGame compares the texts,
// GamesDifferOnlyInProfileCaptions uses the identifiers alone, so a control whose caption starts
// to vary by game must be added here or the latter test fails on it.
template <class P>
std::vector<ProfileCaption> profileCaptions() {
    return {
        {1003, P::formatHelpText},  {1005, P::exampleLines[0]}, {1006, P::exampleLines[1]},
        {1007, P::exampleLines[2]}, {1008, P::passPlanText},    {1010, P::limitationText},
        {1012, P::passTitles[0]},   {1013, P::passTitles[1]},   {1014, P::passTitles[2]},
        {1016, P::winLabels[0]},    {1017, P::winLabels[1]},    {1018, P::winLabels[2]},
        {1075, P::gameLabel},
    };
}

// Looks a control up without risking a null pointer. ASSERT macros need a function that returns
// void, so a miss records a failure and hands back an empty spec; it is static because the caller
// gets a reference. The function shares its name with the namespace control: a name before :: is
// looked up among namespaces and types, so control(...) and control::readFile do not clash.
const ControlSpec& control(const WindowLayout& layout, int id) {
    const ControlSpec* found = layout.find(id);
    if (found == nullptr) {
        ADD_FAILURE() << "control " << id << " is missing";
        static const ControlSpec none{};
        return none;
    }
    return *found;
}

template <class P>
class MainWindowLayoutTest : public ::testing::Test {
  protected:
    const WindowLayout& layout = mainWindowLayout<P>();
};
using ::sysproof::testing::Games;
TYPED_TEST_SUITE(MainWindowLayoutTest, Games);

TYPED_TEST(MainWindowLayoutTest, EightyOneControlsInStrictlyAscendingOrder) {
    const auto& controls = this->layout.controls;
    // Fatal on a mismatch, because front() and back() below need a list that is not empty. The
    // range 1001 to 1088 has 88 identifiers; 81 strictly ascending ones leave seven gaps, and the
    // next test names those seven.
    ASSERT_EQ(controls.size(), 81u);
    EXPECT_GE(controls.front().id, 1001);
    EXPECT_LE(controls.back().id, 1088);
    for (std::size_t i = 1; i < controls.size(); ++i) {
        EXPECT_LT(controls[i - 1].id, controls[i].id) << "at position " << i;
    }
}

TYPED_TEST(MainWindowLayoutTest, UnusedIdentifiersAreAbsent) {
    for (int id : {1015, 1029, 1034, 1039, 1066, 1067, 1076}) {
        EXPECT_EQ(this->layout.find(id), nullptr) << id;
    }
}

// A control outside the client area would be cut off or never seen.
TYPED_TEST(MainWindowLayoutTest, EveryControlLiesInsideTheWindow) {
    // Controls are placed relative to the window, so its own x and y play no part: only width and
    // height limit them. With a width of 609, a control at x 600 may be 9 wide but not 10.
    const DialogRect& window = this->layout.window.rect;
    for (const ControlSpec& c : this->layout.controls) {
        SCOPED_TRACE(c.id);
        EXPECT_GE(c.rect.x, 0);
        EXPECT_GE(c.rect.y, 0);
        EXPECT_GT(c.rect.width, 0);
        EXPECT_GT(c.rect.height, 0);
        EXPECT_LE(c.rect.x + c.rect.width, window.width);
        EXPECT_LE(c.rect.y + c.rect.height, window.height);
    }
}

// Every control's font is one the window creates.
TYPED_TEST(MainWindowLayoutTest, EveryControlHasAFontOfTheWindow) {
    for (const ControlSpec& c : this->layout.controls) {
        const bool known = std::any_of(this->layout.fonts.begin(), this->layout.fonts.end(),
                                       [&c](const FontSpec& font) { return font.role == c.font; });
        EXPECT_TRUE(known) << c.id;
    }
}

// The buttons are the three commands, under the captions the user knows them by.
TYPED_TEST(MainWindowLayoutTest, ThePushButtonsAreTheThreeCommands) {
    std::vector<std::pair<int, std::string_view>> buttons;
    for (const ControlSpec& c : this->layout.controls) {
        if (c.kind == ControlKind::PushButton) {
            buttons.emplace_back(c.id, c.caption);
        }
    }
    EXPECT_EQ(buttons,
              (std::vector<std::pair<int, std::string_view>>{{control::readFile, "read file"},
                                                             {control::testData, "Test data"},
                                                             {control::theEnd, "The End"}}));
}

// Each pass's cells stand under its heading, between the grid's vertical lines, so a
// result never shows under another pass's title.
TYPED_TEST(MainWindowLayoutTest, GridCellsLieInTheirPassColumn) {
    const WindowLayout& grid = this->layout;
    const int left = control(grid, 1023).rect.x;
    const int right = left + control(grid, 1023).rect.width;
    // Four edges make three columns: pass 0 lies between bounds[0] and bounds[1], pass 2 between
    // bounds[2] and bounds[3]. The outer edges come from 1023, the inner ones from the x of 1021
    // and 1022.
    const std::array<int, 4> bounds{left, control(grid, 1021).rect.x, control(grid, 1022).rect.x,
                                    right};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<int> cells{control::passTitles[pass], control::timeCells[pass],
                               control::testedCells[pass]};
        cells.insert(cells.end(), control::winCells[pass].begin(), control::winCells[pass].end());
        for (const int id : cells) {
            const DialogRect& r = control(grid, id).rect;
            EXPECT_GE(r.x, bounds[pass]) << id;
            EXPECT_LE(r.x + r.width, bounds[pass + 1]) << id;
        }
    }
}

TYPED_TEST(MainWindowLayoutTest, CaptionsSpellOutTheGame) {
    for (const ProfileCaption& expected : profileCaptions<TypeParam>()) {
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(control(this->layout, expected.id).caption, expected.text);
    }
}

// Literal values for cells that do not follow a regular grid. 1040 stands at 256, five units below
// 1030 and 1035, which is why GridIdentifiersNameTheirCells leaves it out of its row check.
TYPED_TEST(MainWindowLayoutTest, IrregularCellsKeepTheirPlace) {
    EXPECT_EQ(control(this->layout, 1040).rect.y, 256);
    EXPECT_EQ(control(this->layout, 1030).rect.y, 251);
    EXPECT_EQ(control(this->layout, 1035).rect.y, 251);
    EXPECT_EQ(control(this->layout, 1016).rect.height, 10);
    EXPECT_EQ(control(this->layout, 1017).rect.height, 11);
    EXPECT_EQ(control(this->layout, 1018).rect.height, 10);
}

TYPED_TEST(MainWindowLayoutTest, WindowAndFonts) {
    const WindowSpec& window = this->layout.window;
    EXPECT_EQ(window.rect, (DialogRect{32, 6, 609, 406}));
    EXPECT_EQ(window.style, 0x80C000D4u);
    // 0x00080000 is WS_SYSMENU. The line above already rules it out; this check adds the reason,
    // should the style value change.
    EXPECT_EQ(window.style & 0x00080000u, 0u) << "no system menu, so no close box";
    EXPECT_EQ(window.caption, "Quorrel - PELLARD");
    EXPECT_EQ(window.templateFont, (FontSpec{F::Dialog, "MS Sans Serif", 8, 400}));

    const std::array<FontSpec, 7> fonts{{
        {F::Dialog, "MS Sans Serif", 8, 400},
        {F::Title, "MS Sans Serif", 24, 700},
        {F::Caption, "MS Sans Serif", 12, 700},
        {F::Grid, "MS Sans Serif", 10, 700},
        {F::Path, "MS Sans Serif", 10, 400},
        {F::Note, "MS Sans Serif", 8, 700},
        {F::Badge, "MS Sans Serif", 14, 700},
    }};
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(i);
        const FontSpec& actual = this->layout.fonts[i];
        EXPECT_EQ(actual.role, fonts[i].role);
        EXPECT_EQ(actual.face, fonts[i].face);
        EXPECT_EQ(actual.points, fonts[i].points);
        EXPECT_EQ(actual.weight, fonts[i].weight);
    }
}

TYPED_TEST(MainWindowLayoutTest, OnlyThePushButtonsAreTabStops) {
    std::vector<int> tabStops;
    for (const ControlSpec& c : this->layout.controls) {
        // 0x00010000 is WS_TABSTOP. Among the styles pinned in ClassAndStyle, only the push
        // button's 0x50010000 has it.
        if ((controlStyle(c.kind) & 0x00010000u) != 0) {
            tabStops.push_back(c.id);
        }
    }
    EXPECT_EQ(tabStops, (std::vector<int>{1026, 1028, 1044}));
}

// The named identifiers must point at the cells they claim to, or a run would write its
// results into the wrong labels.
TYPED_TEST(MainWindowLayoutTest, GridIdentifiersNameTheirCells) {
    const WindowLayout& grid = this->layout;
    const DialogRect frame = control(grid, control::firstBadFrame).rect;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(control(grid, control::passTitles[pass]).caption, TypeParam::passTitles[pass]);
        EXPECT_EQ(control(grid, control::timeCells[pass]).caption, "used time in seconds");

        const int columnX = control(grid, control::winCells[pass][0]).rect.x;
        for (std::size_t row = 0; row < 3; ++row) {
            const ControlSpec& cell = control(grid, control::winCells[pass][row]);
            const ControlSpec& caption = control(grid, control::rowCaptions[row]);
            EXPECT_EQ(cell.caption, "-------");
            EXPECT_EQ(cell.rect.x, columnX);
            EXPECT_EQ(caption.caption, TypeParam::winLabels[row]);
            // 1040 has a y of its own, pinned in IrregularCellsKeepTheirPlace.
            if (control::winCells[pass][row] != 1040) {
                EXPECT_EQ(cell.rect.y, caption.rect.y) << "row " << row;
            }
        }
        const ControlSpec& tested = control(grid, control::testedCells[pass]);
        EXPECT_EQ(tested.caption, "-------");
        EXPECT_EQ(tested.rect.x, columnX);
        EXPECT_EQ(tested.rect.y, 316);

        // Digit cells: consecutive identifiers, left to right inside the first-bad frame,
        // at least as many as the pass has numbers.
        EXPECT_GE(control::firstBadCellCount[pass], TypeParam::passSizes[pass]);
        // Starts again for each pass: the passes share one frame and the row at y 341, so the
        // left-to-right order is checked within a pass, not across passes.
        int previousX = 0;
        for (int slot = 0; slot < control::firstBadCellCount[pass]; ++slot) {
            const ControlSpec& digit = control(grid, control::firstBadCells[pass] + slot);
            EXPECT_EQ(digit.caption, "");
            EXPECT_EQ(digit.rect.y, 341);
            EXPECT_GT(digit.rect.x, previousX);
            EXPECT_GE(digit.rect.x, frame.x);
            EXPECT_LE(digit.rect.x + digit.rect.width, frame.x + frame.width);
            previousX = digit.rect.x;
        }
    }
    EXPECT_EQ(control(grid, control::testedCaption).caption, "number of tested combinations");
    EXPECT_EQ(control(grid, control::picture).kind, ControlKind::Picture);
}

// Both builds show the same window; only the captions taken from the profile differ.
TEST(MainWindowLayout, GamesDifferOnlyInProfileCaptions) {
    const WindowLayout& seven = mainWindowLayout<Lotto7of39>();
    const WindowLayout& six = mainWindowLayout<Lotto6of60>();
    std::set<int> profileIds;
    for (const ProfileCaption& c : profileCaptions<Lotto7of39>()) {
        profileIds.insert(c.id);
    }
    EXPECT_EQ(seven.window.rect, six.window.rect);
    EXPECT_EQ(seven.window.style, six.window.style);
    EXPECT_EQ(seven.window.caption, six.window.caption);
    // Both lists are walked by position, so an entry inserted in one game alone shows as unequal
    // identifiers from there on.
    for (std::size_t i = 0; i < seven.controls.size(); ++i) {
        const ControlSpec& a = seven.controls[i];
        const ControlSpec& b = six.controls[i];
        SCOPED_TRACE(a.id);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.font, b.font);
        if (profileIds.count(a.id) != 0) {
            // A profile caption must differ, not merely may: a text that is the same in both games
            // does not belong in profileCaptions.
            EXPECT_NE(a.caption, b.caption);
        } else {
            EXPECT_EQ(a.caption, b.caption);
        }
    }
}

TEST(ControlKinds, ClassAndStyle) {
    struct Row {
        ControlKind kind;
        std::string_view className;
        std::uint32_t style;
    };
    // 0x50000000 is WS_CHILD | WS_VISIBLE. The low bits are read by the window class, so 7 on a
    // BUTTON is a group box and 1 on a STATIC is centred text; class and style therefore have to
    // match as a pair.
    const Row rows[] = {
        {K::PushButton, "BUTTON", 0x50010000u},   {K::Label, "STATIC", 0x50000000u},
        {K::CentredLabel, "STATIC", 0x50000001u}, {K::Frame, "BUTTON", 0x50000007u},
        {K::Line, "STATIC", 0x50000012u},         {K::Picture, "STATIC", 0x5000000Eu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_EQ(controlClassName(row.kind), row.className);
        EXPECT_EQ(controlStyle(row.kind), row.style);
    }
}

}  // namespace
}  // namespace sysproof
