#pragma once

// Dialog units to pixels, the way Windows maps a dialog's template: the horizontal base
// unit is the template font's average character width, the vertical one its height, and
// each coordinate is scaled with rounding to the nearest pixel. Keeping the same arithmetic
// keeps the window's proportions whatever face stands in for the template font.

#include "ui/layout.h"

namespace sysproof::fltk {

struct DialogBaseUnits {
    int x = 0;  // average character width of the template font, in pixels
    int y = 0;  // height of the template font, in pixels
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// value * numerator / denominator rounded to the nearest integer, halves away from zero,
// computed without overflow for any int operands; a zero denominator gives -1.
int mulDivRounded(int value, int numerator, int denominator);

// Average character width from the pixel width of the 52 letters A-Z and a-z of the
// font, rounded as Windows rounds it for dialog base units.
int averageCharWidth(int alphabetWidth);

// The letters whose width averageCharWidth expects.
inline constexpr const char* baseUnitAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Maps both corners of a rectangle; width and height are the differences of the mapped
// corners, so neighbouring controls stay flush however the units round.
PixelRect mapDialogRect(const DialogRect& rect, DialogBaseUnits units);

// Character height in pixels of a font of the given size in points at the display's
// vertical resolution: points * dpi / 72, halves rounding to the even neighbour.
int fontPixelHeight(int points, int dotsPerInch);

}  // namespace sysproof::fltk
