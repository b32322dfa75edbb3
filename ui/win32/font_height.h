#pragma once

// Character heights of the window's own fonts, as LOGFONT wants them.

namespace sysproof::win32 {

// -round(points * pixelsPerInch / 72), with a half rounded to the even neighbour, so
// that the height never depends on floating-point rounding. Negative: the height of
// the characters, not of the cell.
constexpr int fontHeightForPoints(int points, int pixelsPerInch) {
    const int scaled = points * pixelsPerInch;
    int pixels = scaled / 72;
    const int twiceRemainder = 2 * (scaled % 72);
    if (twiceRemainder > 72 || (twiceRemainder == 72 && pixels % 2 != 0)) {
        ++pixels;
    }
    return -pixels;
}

}  // namespace sysproof::win32
