/*
 * Builds GDI fonts on demand and keeps one per role, so controls sharing a role share a handle.
 * fontFor measures the control's vertical resolution and creates the font from it; deleteAll frees
 * the handles, so it must run only when no control still uses them.
 */
#include "ui/win32/window_fonts.h"

#include <cstring>

#include "ui/win32/font_height.h"

namespace sysproof::win32 {

namespace {

int verticalPixelsPerInch(HWND control) {
    const HDC context = GetDC(control);
    const int pixelsPerInch = GetDeviceCaps(context, LOGPIXELSY);
    ReleaseDC(control, context);
    return pixelsPerInch;
}

HFONT createFont(const FontSpec& described, int pixelsPerInch) {
    LOGFONTA description{};
    description.lfHeight = fontHeightForPoints(described.points, pixelsPerInch);
    description.lfWeight = described.weight;
    description.lfCharSet = ANSI_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Cuts a longer face name to 31 bytes; the zeroed structure then supplies the terminating
    // null.
    const std::size_t length =
        described.face.size() < LF_FACESIZE - 1 ? described.face.size() : LF_FACESIZE - 1;
    std::memcpy(description.lfFaceName, described.face.data(), length);
    return CreateFontIndirectA(&description);
}

}  // namespace

WindowFonts::~WindowFonts() {
    deleteAll();
}

HFONT WindowFonts::fontFor(const FontSpec& described, HWND control) {
    const auto slot = static_cast<std::size_t>(described.role);
    if (slot >= roleCount) {
        return nullptr;
    }
    // One attempt per font: the height stays the one of the first control it went to.
    if (!tried_[slot]) {
        // Marks a failed attempt too, so later calls return the stored nullptr instead of trying
        // again.
        tried_[slot] = true;
        fonts_[slot] = createFont(described, verticalPixelsPerInch(control));
    }
    return fonts_[slot];
}

void WindowFonts::deleteAll() {
    for (HFONT& font : fonts_) {
        if (font != nullptr) {
            DeleteObject(font);
            font = nullptr;
        }
    }
    // Without this reset, fontFor would keep returning nullptr for roles whose fonts were deleted.
    tried_ = {};
}

}  // namespace sysproof::win32
