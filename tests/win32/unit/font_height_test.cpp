#include "ui/win32/font_height.h"

#include <gtest/gtest.h>

#include <string>

namespace sysproof::win32 {
namespace {

struct HeightCase {
    int points;
    int pixelsPerInch;
    int height;
};

class FontHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FontHeight, IsMinusRoundedPointsTimesResolutionOver72) {
    const HeightCase c = GetParam();
    EXPECT_EQ(fontHeightForPoints(c.points, c.pixelsPerInch), c.height)
        << c.points << " points at " << c.pixelsPerInch << " pixels per inch";
}

INSTANTIATE_TEST_SUITE_P(
    WindowFonts, FontHeight,
    ::testing::Values(
        // Every size of the window at the usual 96 and the large 120 pixels per inch.
        HeightCase{8, 96, -11}, HeightCase{10, 96, -13}, HeightCase{12, 96, -16},
        HeightCase{14, 96, -19}, HeightCase{24, 96, -32}, HeightCase{8, 120, -13},
        HeightCase{10, 120, -17}, HeightCase{12, 120, -20}, HeightCase{14, 120, -23},
        HeightCase{24, 120, -40},
        // Exact halves go to the even neighbour, down as well as up (MulDiv would give
        // -13 for the first one).
        HeightCase{10, 90, -12}, HeightCase{14, 90, -18}, HeightCase{9, 100, -12},
        HeightCase{11, 36, -6},
        // Just off a half: ordinary rounding.
        HeightCase{10, 87, -12}, HeightCase{10, 93, -13}, HeightCase{8, 144, -16}),
    [](const ::testing::TestParamInfo<HeightCase>& named) {
        return std::to_string(named.param.points) + "_points_at_" +
               std::to_string(named.param.pixelsPerInch) + "_pixels_per_inch";
    });

}  // namespace
}  // namespace sysproof::win32
