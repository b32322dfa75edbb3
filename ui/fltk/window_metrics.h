#pragma once

// What the window's size depends on, measured on the display it opens on: the vertical
// resolution, the template font's base units and the pixel fonts of every role.

#include "ui/fltk/dialog_units.h"
#include "ui/fltk/window_fonts.h"
#include "ui/layout.h"

namespace sysproof::fltk {

struct WindowMetrics {
    int dotsPerInch = 96;
    DialogBaseUnits units;
    WindowFonts fonts;
};

// Used when the display reports no usable resolution.
inline constexpr int fallbackDotsPerInch = 96;

// The display's vertical resolution in whole dots per inch. The display must be open.
int displayDotsPerInch();

// Measures the template font on the open display. registerWindowFaces must have run.
WindowMetrics measureWindowMetrics(const WindowLayout& layout, int dotsPerInch);

}  // namespace sysproof::fltk
