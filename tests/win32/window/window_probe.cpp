/*
 * Reads text, class, children, position, font and bitmap size back from live windows, so tests can
 * compare them with the layout. The functions keep no state. Rectangles from mapped() and
 * placeInParent() are both in client pixels, so they can be compared directly for a direct child
 * of the dialog.
 */
#include "window_probe.h"

namespace sysproof::wintest {

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    // One extra character for the terminator; the resize below cuts it off again, so "12" needs a
    // buffer of 3 and ends with length 2.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::string className(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> childrenInZOrder(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

RECT mapped(HWND dialog, const DialogRect& rect) {
    // MapDialogRect converts edges, not sizes: x 10 with width 50 goes in as left 10, right 60.
    RECT pixels{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    MapDialogRect(dialog, &pixels);
    return pixels;
}

RECT placeInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A null source window means screen coordinates; the RECT is passed as its two corner points.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LOGFONTA fontOf(HWND window) {
    LOGFONTA font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    GetObjectA(handle, sizeof font, &font);
    return font;
}

int screenPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

SIZE bitmapSize(HBITMAP bitmap) {
    // A null or unreadable bitmap gives 0 by 0.
    BITMAP info{};
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
        return SIZE{0, 0};
    }
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace sysproof::wintest
