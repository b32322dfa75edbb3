/*
 * Turns the layout's font descriptions into a face and pixel height for each role, and registers
 * the two faces those entries refer to. The table starts out filled with the template font and is
 * then overwritten role by role.
 */
#include "ui/fltk/window_fonts.h"

#include <FL/Fl.H>

#include "ui/fltk/dialog_units.h"

namespace sysproof::fltk {

ScreenFont screenFontFor(const FontSpec& spec, int dotsPerInch) {
    return ScreenFont{spec.weight >= boldFromWeight ? boldFace : regularFace,
                      fontPixelHeight(spec.points, dotsPerInch)};
}

WindowFonts windowFontsFor(const WindowLayout& layout, int dotsPerInch) {
    WindowFonts fonts;
    fonts.fill(screenFontFor(layout.window.templateFont, dotsPerInch));
    for (const FontSpec& spec : layout.fonts) {
        const auto role = static_cast<std::size_t>(spec.role);
        // A role outside the table is ignored.
        if (role < fonts.size()) {
            fonts[role] = screenFontFor(spec, dotsPerInch);
        }
    }
    return fonts;
}

void registerWindowFaces() {
    // The leading character is FLTK's style prefix: blank for regular, 'B' for bold.
    Fl::set_font(regularFace, " Liberation Sans");
    Fl::set_font(boldFace, "BLiberation Sans");
}

}  // namespace sysproof::fltk
