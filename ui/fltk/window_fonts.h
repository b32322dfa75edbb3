#pragma once

// The window's seven fonts as FLTK sees them: a face (regular or bold) and a pixel size.
// Windows fixes each font's character height from its points and the display's vertical
// resolution; FLTK's size is that same character height, so both windows agree in pixels.

#include <FL/Enumerations.H>

#include <array>

#include "ui/layout.h"

namespace sysproof::fltk {

struct ScreenFont {
    Fl_Font face = FL_HELVETICA;
    int size = 0;  // character height in pixels
};

// One entry per FontRole, in the order of the enum.
using WindowFonts = std::array<ScreenFont, 7>;

// Weights from semi-bold up are drawn with the bold face, as Windows does for a face that
// has only two weights.
inline constexpr int boldFromWeight = 600;

// The FLTK font numbers this window registers for its two faces.
inline constexpr Fl_Font regularFace = FL_FREE_FONT;
inline constexpr Fl_Font boldFace = FL_FREE_FONT + 1;

// Pure: the screen font of a font description at a vertical resolution.
ScreenFont screenFontFor(const FontSpec& spec, int dotsPerInch);

// Every role of the layout's font table; a role missing from the table keeps the
// template font, as a control whose font could not be made keeps dialogFont.
WindowFonts windowFontsFor(const WindowLayout& layout, int dotsPerInch);

inline const ScreenFont& fontOf(const WindowFonts& fonts, FontRole role) {
    return fonts[static_cast<std::size_t>(role)];
}

// Registers the stand-in faces with FLTK. Liberation Sans has Arial's metrics, which at
// 8 points give the template font's 6 x 13 base units at 96 dots per inch; fontconfig
// falls back to the default sans-serif face where it is not installed.
void registerWindowFaces();

}  // namespace sysproof::fltk
