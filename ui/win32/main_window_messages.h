#pragma once

// The message handling of the main window: focus keeping, the three buttons, closing.

#include "ui/main_window_host.h"
#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

// What the handler keeps between messages.
struct MainWindowState {
    CommandSink* commands = nullptr;
    // The control that had the focus when the window was last shown inactive; none
    // once it has been given the focus back.
    HWND savedFocus = nullptr;
};

// Keeps the focus across deactivation (WM_NCACTIVATE) and hands WM_COMMAND to the
// command handling by control identifier, the low word of wParam; the notification
// code is not looked at. Returns 0 for every message, so the default dialog handling
// always follows (it also draws the caption on WM_NCACTIVATE).
INT_PTR handleMainWindowMessage(MainWindowState& state, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam);

// The dialog procedure: the handler first; then a system close command, which the
// handler leaves alone, closes the window like "The End". The state comes with
// WM_INITDIALOG (the creation parameter) and is kept in DWLP_USER.
INT_PTR CALLBACK mainDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_CLOSE (which the dialog ignores) and then destroys the window; the modal
// run ends with it.
void closeMainWindow(HWND window);

}  // namespace sysproof::win32
