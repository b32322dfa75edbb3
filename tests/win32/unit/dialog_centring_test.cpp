#include "ui/win32/dialog_centring.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_names.h"

namespace sysproof::win32 {
namespace {

struct CentringCase {
    const char* name;
    std::optional<PixelRect> dialog;
    std::optional<PixelRect> workArea;
    PixelPoint origin;
};

class DialogCentring : public ::testing::TestWithParam<CentringCase> {};

TEST_P(DialogCentring, PlacesTheDialogFromTheWorkAreasEdges) {
    const CentringCase& c = GetParam();
    EXPECT_EQ(centredDialogOrigin(c.dialog, c.workArea), c.origin) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    OpenFileDialog, DialogCentring,
    ::testing::Values(
        CentringCase{
            "even sizes", PixelRect{100, 100, 600, 500}, PixelRect{0, 0, 1280, 1024}, {390, 312}},
        // Each half drops its remainder on its own: 1279/2 - 501/2 = 639 - 250.
        CentringCase{
            "odd sizes", PixelRect{7, 9, 508, 410}, PixelRect{0, 0, 1279, 993}, {389, 296}},
        // Only the size of the dialog counts, not where it was.
        CentringCase{"dialog anywhere",
                     PixelRect{-300, 2000, 200, 2400},
                     PixelRect{0, 0, 1280, 1024},
                     {390, 312}},
        CentringCase{"dialog larger than the screen",
                     PixelRect{0, 0, 1000, 700},
                     PixelRect{0, 0, 800, 600},
                     {-100, -50}},
        // A work area beside a taskbar on the left: the right edge is halved, not the
        // middle of the area, so the dialog sits left of the area's centre.
        CentringCase{"work area not at the corner",
                     PixelRect{0, 0, 400, 300},
                     PixelRect{100, 40, 1380, 1064},
                     {490, 382}},
        CentringCase{"dialog rectangle unknown", std::nullopt, PixelRect{0, 0, 1280, 1024}, {0, 0}},
        CentringCase{"work area unknown", PixelRect{0, 0, 400, 300}, std::nullopt, {0, 0}}),
    testing::CaseNamed{});

}  // namespace
}  // namespace sysproof::win32
