#pragma once

// The six fonts of the main window besides its template font. Each is created the
// first time a control needs it, at that control's display resolution, and all of them
// are deleted after the window has been destroyed.

#include <array>

#include "ui/layout.h"
#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

class WindowFonts {
  public:
    WindowFonts() = default;
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    // The font so described, for control; nullptr when it cannot be created, and
    // the control then keeps the template font.
    HFONT fontFor(const FontSpec& described, HWND control);

    void deleteAll();

  private:
    static constexpr std::size_t roleCount = 7;
    std::array<HFONT, roleCount> fonts_{};
    std::array<bool, roleCount> tried_{};
};

}  // namespace sysproof::win32
