#pragma once

// Reading a built window back through the real API, the way a user's Windows sees it.

#include <string>
#include <vector>

#include "ui/layout.h"
#include "ui/win32/windows_api.h"

namespace sysproof::wintest {

std::string windowText(HWND window);
std::string className(HWND window);
// The child windows in z order, which is also the tab order: first created first.
std::vector<HWND> childrenInZOrder(HWND parent);
// A rectangle in dialog units mapped to pixels of the window's client area.
RECT mapped(HWND dialog, const DialogRect& rect);
// The control's rectangle in its parent's client coordinates.
RECT placeInParent(HWND control);
LOGFONTA fontOf(HWND window);
int screenPixelsPerInch();
SIZE bitmapSize(HBITMAP bitmap);

}  // namespace sysproof::wintest
