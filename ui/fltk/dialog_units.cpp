/*
 * Scales dialog units and font sizes to whole pixels in integer arithmetic, with mulDivRounded
 * doing the rounding for both corners of a rectangle.
 */
#include "ui/fltk/dialog_units.h"

#include <cstdint>
#include <cstdlib>

namespace sysproof::fltk {

int mulDivRounded(int value, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    // Works on magnitudes so that halves go away from zero on both sides: 7 * 6 / 4 is (42 + 2) /
    // 4 = 11, and -7 gives -11.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(denominator) / 2) /
                                   std::llabs(static_cast<std::int64_t>(denominator));
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int averageCharWidth(int alphabetWidth) {
    return (alphabetWidth / 26 + 1) / 2;
}

PixelRect mapDialogRect(const DialogRect& rect, DialogBaseUnits units) {
    const int left = mulDivRounded(rect.x, units.x, 4);
    const int top = mulDivRounded(rect.y, units.y, 8);
    // With 6 pixels per base unit, x 3 and width 3 map to edges 5 and 9, so the width is 4, though
    // 3 units alone would round to 5.
    const int right = mulDivRounded(rect.x + rect.width, units.x, 4);
    const int bottom = mulDivRounded(rect.y + rect.height, units.y, 8);
    return PixelRect{left, top, right - left, bottom - top};
}

int fontPixelHeight(int points, int dotsPerInch) {
    const std::int64_t scaled = static_cast<std::int64_t>(points) * dotsPerInch;
    std::int64_t whole = scaled / 72;
    const std::int64_t twiceRemainder = 2 * (scaled % 72);
    // A doubled remainder of 72 is an exact half: 9 points at 100 dpi is 12.5 and stays 12, at 108
    // dpi 13.5 becomes 14.
    if (twiceRemainder > 72 || (twiceRemainder == 72 && whole % 2 != 0)) {
        ++whole;
    }
    return static_cast<int>(whole);
}

}  // namespace sysproof::fltk
