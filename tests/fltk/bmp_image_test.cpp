/*
 * Decodes BMP files made in memory and checks size and every pixel against the builder's colour
 * formulas, then checks that damaged or unsupported files give no picture. The damaged ones are
 * mostly copies of one good file with a single header field overwritten. A last test decodes the
 * pictures embedded in the binary and checks only their sizes.
 */
#include <gtest/gtest.h>

#include "tests/fltk/bmp_builder.h"
#include "ui/fltk/bmp_image.h"
#include "ui/fltk/window_pictures.h"

namespace sysproof::fltk {
namespace {

using testing::BmpOptions;
using testing::makeBmp;

// Callers check the size of rgb first, because the loops index it by width and height. A failed
// ASSERT here leaves only this helper, not the test that called it.
void expectPixelsOfBuilder(const RgbPixels& pixels) {
    for (int row = 0; row < pixels.height; ++row) {
        for (int column = 0; column < pixels.width; ++column) {
            // The decoded form has the top row first, no padding and red before green before blue.
            // At width 3, column 2 of row 1 starts at (3 + 2) * 3 = 15.
            const std::size_t at = (static_cast<std::size_t>(row) * pixels.width + column) * 3;
            ASSERT_EQ(pixels.rgb[at], testing::redAt(column, row)) << column << "," << row;
            ASSERT_EQ(pixels.rgb[at + 1], testing::greenAt(column, row)) << column << "," << row;
            ASSERT_EQ(pixels.rgb[at + 2], testing::blueAt(column, row)) << column << "," << row;
        }
    }
}

TEST(BmpImage, DecodesBothRowOrdersAndPaddedRows) {
    // Widths 1, 2 and 3 need 1, 2 and 3 bytes of padding per row; 4 needs none.
    for (const bool topDown : {false, true}) {
        for (const int width : {1, 2, 3, 4, 5}) {
            const auto file = makeBmp({.width = width, .height = 3, .topDown = topDown});
            const std::optional<RgbPixels> pixels = decodeBmp24(file);
            ASSERT_TRUE(pixels) << width << (topDown ? " top-down" : " bottom-up");
            EXPECT_EQ(pixels->width, width);
            EXPECT_EQ(pixels->height, 3);
            ASSERT_EQ(pixels->rgb.size(), static_cast<std::size_t>(width * 3 * 3));
            expectPixelsOfBuilder(*pixels);
        }
    }
}

TEST(BmpImage, DecodesTheBannerSize) {
    // 200 pixels take 600 bytes, already a multiple of 4, so these rows have no padding.
    const auto pixels = decodeBmp24(makeBmp({.width = 200, .height = 500}));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 200);
    EXPECT_EQ(pixels->height, 500);
    expectPixelsOfBuilder(*pixels);
}

TEST(BmpImage, RejectsWhatItCannotShow) {
    // 54 header bytes and 4 rows of 12 make 102 bytes. With no padding at width 4, dropping the
    // last byte below cuts into a real pixel.
    const auto good = makeBmp({.width = 4, .height = 4});
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    bad.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + 20));  // header cut
    bad.push_back(std::vector<std::uint8_t>(good.begin(), good.end() - 1));     // pixels cut
    auto magic = good;
    magic[1] = 'A';
    bad.push_back(magic);
    bad.push_back(makeBmp({.width = 4, .height = 4, .bitsPerPixel = 32}));
    bad.push_back(makeBmp({.width = 4, .height = 4, .compression = 1}));  // run-length
    auto zeroWidth = good;
    // Offset 18 holds the width, 22 the height, 10 the start of the pixels and 14 the length of
    // the info header.
    testing::putU32(zeroWidth, 18, 0);
    bad.push_back(zeroWidth);
    auto huge = good;
    // Three bytes for each of these pixels overflow 32-bit arithmetic, so the size must be checked
    // without wrapping.
    testing::putU32(huge, 18, 0x7FFFFFFF);
    testing::putU32(huge, 22, 0x7FFFFFFF);
    bad.push_back(huge);
    auto offsetPastEnd = good;
    // Adding the 48 pixel bytes to this offset in 32 bits would wrap to 32, which lies inside the
    // file and would pass a naive check.
    testing::putU32(offsetPastEnd, 10, 0xFFFFFFF0);
    bad.push_back(offsetPastEnd);
    auto infoTooLong = good;
    // 4096 is longer than the whole 102-byte file.
    testing::putU32(infoTooLong, 14, 0x1000);
    bad.push_back(infoTooLong);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(decodeBmp24(bad[i])) << "case " << i;
    }
}

// The pictures this test binary carries are the 7/39 program's. Until the resource files
// exist the program shows none; once they do, they must be what the window expects.
TEST(BmpImage, EmbeddedPicturesDecodeToTheirSizes) {
    const WindowPictures pictures = embeddedWindowPictures();
    if (pictures.banner.empty() && pictures.icon.empty()) {
        GTEST_SKIP() << "apps/sysproof/res holds no bitmaps yet";
    }
    // Each picture is checked on its own, so having just one of them is accepted.
    if (!pictures.banner.empty()) {
        const auto banner = decodeBmp24(pictures.banner);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->width, 200);
        EXPECT_EQ(banner->height, 500);
    }
    if (!pictures.icon.empty()) {
        const auto icon = decodeBmp24(pictures.icon);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, 32);
        EXPECT_EQ(icon->height, 32);
    }
}

}  // namespace
}  // namespace sysproof::fltk
