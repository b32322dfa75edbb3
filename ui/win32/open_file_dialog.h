#pragma once

// The platform's open-file dialog, as "read file" uses it: centred on the work area,
// starting in the process's current directory every time.

#include <string>
#include <vector>

#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

class OpenFileDialog {
  public:
    OpenFileDialog();

    // The full path of the chosen file; "" when the user cancelled or the dialog failed
    // (also when the path does not fit the buffer).
    std::string choose();

  private:
    std::vector<wchar_t> fileBuffer_;  // taken once, reused by every request
};

// The positioning hook: on the dialog's initialisation message, centres the dialog
// (the hook window's parent) on the work area and brings it to the foreground.
UINT_PTR CALLBACK centreOpenFileDialog(HWND hookWindow, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace sysproof::win32
