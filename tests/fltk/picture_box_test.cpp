// The banner fills its place (control 1083) at any resolution: at 96 dots per inch its
// place is the bitmap's own size and it is shown as drawn; on a denser display the
// place grows and the picture is resampled smoothly to fill it.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "ui/fltk/control_widgets.h"

namespace sysproof::fltk {
namespace {

// A black and white checkerboard of 2 x 2 pixels.
RgbPixels checkerboard() {
    RgbPixels pixels;
    pixels.width = 2;
    pixels.height = 2;
    pixels.rgb = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0};
    return pixels;
}

std::vector<unsigned char> bytesOf(const Fl_RGB_Image& image) {
    const auto* data = reinterpret_cast<const unsigned char*>(image.data()[0]);
    return {data, data + static_cast<std::size_t>(image.w() * image.h() * image.d())};
}

TEST(PictureBox, AtItsOwnSizeThePictureIsShownAsDrawn) {
    const PictureBox box(PixelRect{10, 20, 2, 2}, checkerboard());
    ASSERT_NE(box.shownImage(), nullptr);
    EXPECT_EQ((PixelRect{box.x(), box.y(), box.w(), box.h()}), (PixelRect{10, 20, 2, 2}));
    EXPECT_EQ(bytesOf(*box.shownImage()), checkerboard().rgb);
}

TEST(PictureBox, ALargerPlaceIsFilledBySmoothResampling) {
    struct Case {
        int width;
        int height;
    };
    for (const Case& c : {Case{4, 4}, Case{8, 5}, Case{3, 7}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const PictureBox box(PixelRect{0, 0, c.width, c.height}, checkerboard());
        ASSERT_NE(box.shownImage(), nullptr);
        EXPECT_EQ(box.w(), c.width);
        EXPECT_EQ(box.h(), c.height);
        EXPECT_EQ(box.shownImage()->w(), c.width);
        EXPECT_EQ(box.shownImage()->h(), c.height);
        // Doubling pixels would give only black and white; smooth resampling gives greys.
        const std::vector<unsigned char> bytes = bytesOf(*box.shownImage());
        const std::set<unsigned char> levels(bytes.begin(), bytes.end());
        EXPECT_GT(levels.size(), 2u);
    }
}

TEST(PictureBox, NoPictureDrawsNothing) {
    const PictureBox box(PixelRect{0, 0, 4, 4}, std::nullopt);
    EXPECT_EQ(box.shownImage(), nullptr);
    EXPECT_EQ(box.w(), 4);
}

}  // namespace
}  // namespace sysproof::fltk
