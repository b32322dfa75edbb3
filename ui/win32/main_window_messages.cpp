/*
 * Routes the main dialog's messages. The dialog procedure stores the state pointer at
 * WM_INITDIALOG, fetches it again for each message, lets the handler act first and closes the
 * window itself on a system close command.
 */
#include "ui/win32/main_window_messages.h"

namespace sysproof::win32 {

namespace {

void keepFocus(MainWindowState& state, WPARAM becomingActive) {
    // A zero wParam means the title bar is turning inactive, so the focus is recorded; otherwise a
    // recorded control gets it back once.
    if (becomingActive == 0) {
        state.savedFocus = GetFocus();
        return;
    }
    if (state.savedFocus != nullptr) {
        SetFocus(state.savedFocus);
        state.savedFocus = nullptr;
    }
}

}  // namespace

INT_PTR handleMainWindowMessage(MainWindowState& state, HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_NCACTIVATE:
            keepFocus(state, wParam);
            break;
        case WM_COMMAND:
            if (state.commands != nullptr) {
                state.commands->command(LOWORD(wParam));
            }
            break;
        default:
            break;
    }
    return 0;
}

INT_PTR CALLBACK mainDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(window, DWLP_USER, lParam);
    }
    auto* state = reinterpret_cast<MainWindowState*>(GetWindowLongPtrA(window, DWLP_USER));
    if (state == nullptr) {
        return FALSE;  // the few messages before WM_INITDIALOG
    }
    const INT_PTR handled = handleMainWindowMessage(*state, window, message, wParam, lParam);
    // Windows uses the low four bits of wParam internally, so they are masked off: 0xF063 becomes
    // 0xF060, which is SC_CLOSE.
    if (handled == 0 && message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        closeMainWindow(window);
        return TRUE;
    }
    return handled;
}

void closeMainWindow(HWND window) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    DestroyWindow(window);
}

}  // namespace sysproof::win32
