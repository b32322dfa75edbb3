#include <gtest/gtest.h>

#include <limits>

#include "core/lottery_profile.h"
#include "ui/fltk/dialog_units.h"
#include "ui/layout.h"

namespace sysproof::fltk {
namespace {

struct MulDivCase {
    int value, numerator, denominator, expected;
};

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {609, 6, 4, 914},   // 913.5
        {406, 13, 8, 660},  // 659.75
        {1, 6, 4, 2},       // 1.5
        {3, 1, 2, 2},       // 1.5
        {5, 1, 4, 1},       // 1.25
        {-3, 1, 2, -2},     // -1.5
        {3, -1, 2, -2},     // -1.5
        {-3, -1, 2, 2},     // 1.5
        {0, 7, 4, 0},      {std::numeric_limits<int>::max(), 2, 2, std::numeric_limits<int>::max()},
        {7, 3, 0, -1},
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(mulDivRounded(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(DialogUnits, AverageCharWidthRoundsTheAlphabetWidth) {
    // Width of the 52 letters -> base unit, as Windows rounds it: (w / 26 + 1) / 2.
    const std::pair<int, int> cases[] = {{334, 6}, {359, 7}, {311, 6}, {312, 6}, {285, 5},
                                         {286, 6}, {337, 6}, {338, 7}, {0, 0}};
    for (const auto& [alphabet, expected] : cases) {
        EXPECT_EQ(averageCharWidth(alphabet), expected) << alphabet;
    }
}

TEST(DialogUnits, RectanglesMapBothCorners) {
    const DialogBaseUnits classic{6, 13};
    EXPECT_EQ(mapDialogRect({0, 0, 609, 406}, classic), (PixelRect{0, 0, 914, 660}));
    // Corners 450 and 580 map to 675 and 870; 80 and 115 to 130 and 186.875 -> 187.
    EXPECT_EQ(mapDialogRect({450, 80, 130, 35}, classic), (PixelRect{675, 130, 195, 57}));
    // The picture: 133 x 308 units are the bitmap's own 200 x 500 pixels at these base units.
    EXPECT_EQ(mapDialogRect({20, 30, 133, 308}, classic), (PixelRect{30, 49, 200, 500}));
}

TEST(DialogUnits, AdjacentControlsStayFlushAtAnyBaseUnits) {
    // Rectangles that touch in units touch in pixels; lines 1023 and 1021 share y 196.
    for (const DialogBaseUnits units : {DialogBaseUnits{6, 13}, DialogBaseUnits{7, 14},
                                        DialogBaseUnits{8, 16}, DialogBaseUnits{9, 19}}) {
        const PixelRect left = mapDialogRect({200, 341, 15, 10}, units);
        const PixelRect right = mapDialogRect({215, 341, 15, 10}, units);
        EXPECT_EQ(left.x + left.width, right.x);
        const PixelRect top = mapDialogRect({180, 196, 390, 5}, units);
        const PixelRect column = mapDialogRect({330, 196, 5, 135}, units);
        EXPECT_EQ(top.y, column.y);
    }
}

TEST(DialogUnits, WinCell1040SitsFiveUnitsBelowItsRow) {
    const WindowLayout& layout = mainWindowLayout<Lotto7of39>();
    const DialogBaseUnits units{6, 13};
    const PixelRect lowered = mapDialogRect(layout.find(1040)->rect, units);
    const PixelRect onRow = mapDialogRect(layout.find(1030)->rect, units);
    EXPECT_EQ(lowered.y - onRow.y, mulDivRounded(256, 13, 8) - mulDivRounded(251, 13, 8));
    EXPECT_GT(lowered.y, onRow.y);
}

struct FontHeightCase {
    int points, dpi, expected;
};

TEST(DialogUnits, FontHeightsFromPointsAndResolution) {
    const FontHeightCase cases[] = {
        // The window's five sizes at 96 and at 120 dots per inch.
        {8, 96, 11},
        {10, 96, 13},
        {12, 96, 16},
        {14, 96, 19},
        {24, 96, 32},
        {8, 120, 13},
        {10, 120, 17},
        {12, 120, 20},
        {14, 120, 23},
        {24, 120, 40},
        // Exact halves go to the even neighbour.
        {10, 90, 12},
        {14, 90, 18},
        {12, 75, 12},
        {10, 126, 18},
        {3, 108, 4},
        {5, 108, 8},
        // Just either side of a half.
        {8, 72, 8},
        {10, 91, 13},
        {10, 89, 12},
    };
    for (const FontHeightCase& c : cases) {
        EXPECT_EQ(fontPixelHeight(c.points, c.dpi), c.expected) << c.points << " pt at " << c.dpi;
    }
}

}  // namespace
}  // namespace sysproof::fltk
