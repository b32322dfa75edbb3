/*
 * Takes the vertical resolution from the display and measures the dialog font, giving the figures
 * that sizes in dialog units depend on.
 */
#include "ui/fltk/window_metrics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>

namespace sysproof::fltk {

int displayDotsPerInch() {
    float horizontal = 0;
    float vertical = 0;
    Fl::screen_dpi(horizontal, vertical, 0);
    // 95.6 becomes 96; a result of zero or less selects the fallback.
    const long rounded = std::lround(vertical);
    return rounded > 0 ? static_cast<int>(rounded) : fallbackDotsPerInch;
}

WindowMetrics measureWindowMetrics(const WindowLayout& layout, int dotsPerInch) {
    WindowMetrics metrics;
    metrics.dotsPerInch = dotsPerInch;
    metrics.fonts = windowFontsFor(layout, dotsPerInch);
    const ScreenFont& dialog = fontOf(metrics.fonts, FontRole::Dialog);
    // fl_width and fl_height measure the font selected last, so this call must precede them.
    fl_font(dialog.face, dialog.size);
    metrics.units.x = averageCharWidth(static_cast<int>(std::lround(fl_width(baseUnitAlphabet))));
    metrics.units.y = fl_height();
    return metrics;
}

}  // namespace sysproof::fltk
