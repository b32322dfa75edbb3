/*
 * Checks how a font role becomes a screen face and a pixel size at a given display density. One
 * test walks a table of expected results over two layouts at 96 and 120 dots per inch, another
 * pins the weight at which the face turns bold, and the last takes a role out of a layout to see
 * which font stands in for it.
 */
#include <gtest/gtest.h>

#include "core/lottery_profile.h"
#include "ui/fltk/window_fonts.h"

namespace sysproof::fltk {
namespace {

struct RoleCase {
    FontRole role;
    Fl_Font face;
    int sizeAt96;
    int sizeAt120;
};

TEST(WindowFonts, EveryRoleGetsItsWeightAndHeight) {
    const RoleCase cases[] = {
        {FontRole::Dialog, regularFace, 11, 13}, {FontRole::Title, boldFace, 32, 40},
        {FontRole::Caption, boldFace, 16, 20},   {FontRole::Grid, boldFace, 13, 17},
        {FontRole::Path, regularFace, 13, 17},   {FontRole::Note, boldFace, 11, 13},
        {FontRole::Badge, boldFace, 19, 23},
    };
    for (const WindowLayout* layout :
         {&mainWindowLayout<Lotto7of39>(), &mainWindowLayout<Lotto6of60>()}) {
        const WindowFonts at96 = windowFontsFor(*layout, 96);
        const WindowFonts at120 = windowFontsFor(*layout, 120);
        for (const RoleCase& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.role));
            EXPECT_EQ(fontOf(at96, c.role).face, c.face);
            EXPECT_EQ(fontOf(at96, c.role).size, c.sizeAt96);
            EXPECT_EQ(fontOf(at120, c.role).size, c.sizeAt120);
        }
    }
}

TEST(WindowFonts, BoldFromSemiBoldUp) {
    EXPECT_EQ(screenFontFor({FontRole::Dialog, "x", 8, 400}, 96).face, regularFace);
    EXPECT_EQ(screenFontFor({FontRole::Dialog, "x", 8, 599}, 96).face, regularFace);
    EXPECT_EQ(screenFontFor({FontRole::Dialog, "x", 8, 600}, 96).face, boldFace);
    EXPECT_EQ(screenFontFor({FontRole::Dialog, "x", 8, 900}, 96).face, boldFace);
}

TEST(WindowFonts, RoleMissingFromTheTableKeepsTheTemplateFont) {
    WindowLayout layout = mainWindowLayout<Lotto7of39>();
    // Relabelling the Badge entry leaves the table without that role, so the lookup has to fall
    // back. The edit is made on a copy, and the layout other tests use keeps its Badge.
    for (FontSpec& spec : layout.fonts) {
        if (spec.role == FontRole::Badge) {
            spec.role = FontRole::Dialog;
            spec.points = 8;
            spec.weight = 400;
        }
    }
    const ScreenFont badge = fontOf(windowFontsFor(layout, 96), FontRole::Badge);
    EXPECT_EQ(badge.face, regularFace);
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
    EXPECT_EQ(badge.size, 11);
}

}  // namespace
}  // namespace sysproof::fltk
