#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

#include "core/lottery_profile.h"
#include "tests/support/games.h"
#include "ui/control_ids.h"
#include "ui/layout.h"

namespace sysproof {

void PrintTo(const DialogRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

using K = ControlKind;
using F = FontRole;

// Marks a caption that comes from the profile; those are checked per game below.
constexpr std::string_view fromProfile = "\x01profile";

struct ExpectedControl {
    int id;
    ControlKind kind;
    DialogRect rect;
    FontRole font;
    std::string_view caption;
};

// The window every build must show, written out control by control: page controls first,
// then the result grid column by column, then the first-bad row.
const std::vector<ExpectedControl>& expectedControls() {
    static const std::vector<ExpectedControl> rows = {
        {1001, K::Label, {180, 10, 335, 25}, F::Title, "PELLARD abbreviated system check"},
        {1002, K::Label, {180, 45, 55, 10}, F::Dialog, "How it works?"},
        {1003, K::Label, {180, 55, 260, 20}, F::Dialog, fromProfile},
        {1004, K::Label, {180, 80, 30, 10}, F::Dialog, "Example"},
        {1005, K::Label, {180, 95, 60, 10}, F::Dialog, fromProfile},
        {1006, K::Label, {180, 105, 70, 10}, F::Dialog, fromProfile},
        {1007, K::Label, {180, 115, 70, 10}, F::Dialog, fromProfile},
        {1008, K::Label, {180, 130, 190, 25}, F::Dialog, fromProfile},
        {1009, K::Label, {180, 160, 130, 25}, F::Caption, "Total Numbers in Your system"},
        {1010, K::Label, {270, 85, 100, 40}, F::Grid, fromProfile},
        {1011, K::Label, {315, 160, 35, 25}, F::Title, ""},
        {1024, K::Label, {355, 158, 80, 25}, F::Caption, "number of combinations"},
        {1025, K::Label, {435, 160, 145, 25}, F::Title, ""},
        {1026, K::PushButton, {450, 80, 130, 35}, F::Dialog, "read file"},
        {1027, K::Label, {175, 385, 410, 15}, F::Path, "Name and path of text file"},
        {1028, K::PushButton, {450, 120, 130, 35}, F::Dialog, "Test data"},
        {1044, K::PushButton, {450, 40, 130, 35}, F::Dialog, "The End"},
        {1045, K::Label, {290, 370, 200, 15}, F::Caption, "MINIMUM WIN that you can expect"},
        {1046, K::Label, {485, 351, 90, 10}, F::Note, "first bad combination"},
        {1074, K::CentredLabel, {380, 95, 55, 15}, F::Badge, "only for"},
        {1075, K::Label, {385, 110, 50, 25}, F::Title, fromProfile},
        {1077, K::Frame, {375, 85, 70, 55}, F::Dialog, ""},
        {1078, K::Label, {180, 35, 235, 10}, F::Grid, "You can enter file with ONLY SCHEMA in it."},
        {1079, K::Label, {30, 10, 120, 10}, F::Note, "www.sysproof.invalid"},
        {1083, K::Picture, {20, 30, 133, 308}, F::Dialog, ""},
        {1084, K::Label, {180, 185, 390, 10}, F::Dialog, "Description what we have to do"},
        {1085, K::Label, {40, 355, 100, 10}, F::Note, "We can check more then"},
        {1086, K::Label, {15, 365, 149, 10}, F::Grid, "700000000 numbers per second or"},
        {1087, K::Label, {5, 385, 165, 10}, F::Grid, "16000000 combinations per second"},
        {1088, K::Label, {78, 375, 10, 10}, F::Grid, "or"},

        // Headings and time cells.
        {1012, K::Label, {210, 206, 75, 10}, F::Grid, fromProfile},
        {1013, K::Label, {350, 206, 75, 10}, F::Grid, fromProfile},
        {1014, K::Label, {490, 206, 75, 10}, F::Grid, fromProfile},
        {1080, K::CentredLabel, {185, 221, 140, 10}, F::Dialog, "used time in seconds"},
        {1081, K::CentredLabel, {335, 221, 110, 10}, F::Dialog, "used time in seconds"},
        {1082, K::CentredLabel, {450, 221, 120, 10}, F::Dialog, "used time in seconds"},
        // Win and tested cells.
        {1030, K::Label, {260, 251, 25, 10}, F::Grid, "-------"},
        {1031, K::Label, {260, 271, 25, 10}, F::Grid, "-------"},
        {1032, K::Label, {260, 291, 25, 10}, F::Grid, "-------"},
        {1033, K::Label, {260, 316, 60, 10}, F::Grid, "-------"},
        {1035, K::Label, {365, 251, 25, 10}, F::Grid, "-------"},
        {1036, K::Label, {365, 271, 25, 10}, F::Grid, "-------"},
        {1037, K::Label, {365, 291, 25, 10}, F::Grid, "-------"},
        {1038, K::Label, {365, 316, 75, 10}, F::Grid, "-------"},
        {1040, K::Label, {520, 256, 25, 10}, F::Grid, "-------"},
        {1041, K::Label, {520, 271, 25, 10}, F::Grid, "-------"},
        {1042, K::Label, {520, 291, 25, 10}, F::Grid, "-------"},
        {1043, K::Label, {520, 316, 40, 10}, F::Grid, "-------"},
        // Row captions and lines.
        {1016, K::Label, {180, 251, 25, 10}, F::Grid, fromProfile},
        {1017, K::Label, {180, 271, 25, 11}, F::Grid, fromProfile},
        {1018, K::Label, {180, 291, 25, 10}, F::Grid, fromProfile},
        {1019, K::Label, {175, 301, 65, 30}, F::Grid, "number of tested combinations"},
        {1023, K::Line, {180, 196, 390, 5}, F::Dialog, ""},
        {1020, K::Line, {180, 236, 390, 5}, F::Dialog, ""},
        {1021, K::Line, {330, 196, 5, 135}, F::Dialog, ""},
        {1022, K::Line, {445, 196, 5, 135}, F::Dialog, ""},
        // First-bad row.
        {1065, K::Frame, {175, 331, 410, 35}, F::Dialog, ""},
        {1068, K::Label, {180, 341, 6, 15}, F::Grid, "("},
        {1047, K::Label, {185, 341, 15, 10}, F::Grid, ""},
        {1048, K::Label, {210, 341, 15, 10}, F::Grid, ""},
        {1049, K::Label, {230, 341, 15, 10}, F::Grid, ""},
        {1050, K::Label, {250, 341, 15, 10}, F::Grid, ""},
        {1051, K::Label, {270, 341, 15, 10}, F::Grid, ""},
        {1052, K::Label, {290, 341, 15, 10}, F::Grid, ""},
        {1053, K::Label, {310, 341, 15, 10}, F::Grid, ""},
        {1069, K::Label, {325, 341, 6, 15}, F::Grid, ")"},
        {1070, K::Label, {330, 341, 5, 10}, F::Grid, "("},
        {1054, K::Label, {335, 341, 15, 10}, F::Grid, ""},
        {1055, K::Label, {355, 341, 15, 10}, F::Grid, ""},
        {1056, K::Label, {375, 341, 15, 10}, F::Grid, ""},
        {1057, K::Label, {395, 341, 15, 10}, F::Grid, ""},
        {1058, K::Label, {415, 341, 15, 10}, F::Grid, ""},
        {1059, K::Label, {435, 341, 15, 10}, F::Grid, ""},
        {1073, K::Label, {447, 341, 6, 15}, F::Grid, ")"},
        {1071, K::Label, {466, 341, 5, 15}, F::Grid, "("},
        {1060, K::Label, {475, 341, 15, 10}, F::Grid, ""},
        {1061, K::Label, {495, 341, 15, 10}, F::Grid, ""},
        {1062, K::Label, {515, 341, 15, 10}, F::Grid, ""},
        {1063, K::Label, {535, 341, 15, 10}, F::Grid, ""},
        {1064, K::Label, {555, 341, 15, 10}, F::Grid, ""},
        {1072, K::Label, {570, 341, 9, 15}, F::Grid, ")"},
    };
    return rows;
}

struct ProfileCaption {
    int id;
    std::string_view text;
};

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

TYPED_TEST(MainWindowLayoutTest, EveryControlMatchesItsRow) {
    std::set<int> expectedIds;
    for (const ExpectedControl& row : expectedControls()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(expectedIds.insert(row.id).second) << "row listed twice";
        const ControlSpec& actual = control(this->layout, row.id);
        EXPECT_EQ(actual.kind, row.kind);
        EXPECT_EQ(actual.rect, row.rect);
        EXPECT_EQ(actual.font, row.font);
        if (row.caption != fromProfile) {
            EXPECT_EQ(actual.caption, row.caption);
        }
    }
    std::set<int> actualIds;
    for (const ControlSpec& c : this->layout.controls) {
        actualIds.insert(c.id);
    }
    EXPECT_EQ(actualIds, expectedIds);
}

TYPED_TEST(MainWindowLayoutTest, CaptionsSpellOutTheGame) {
    for (const ProfileCaption& expected : profileCaptions<TypeParam>()) {
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(control(this->layout, expected.id).caption, expected.text);
    }
}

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
    for (std::size_t i = 0; i < seven.controls.size(); ++i) {
        const ControlSpec& a = seven.controls[i];
        const ControlSpec& b = six.controls[i];
        SCOPED_TRACE(a.id);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.font, b.font);
        if (profileIds.count(a.id) != 0) {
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
