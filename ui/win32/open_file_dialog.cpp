/*
 * Runs the system's open-file dialog and returns the chosen path as UTF-8. The choose method
 * builds a request around the object's own buffer and blocks until the dialog closes; meanwhile
 * the system calls the hook, which positions the dialog.
 */
#include "ui/win32/open_file_dialog.h"

#include <optional>

#include "platform/win32/wide_text.h"
#include "ui/win32/dialog_centring.h"
#include "ui/win32/open_file_request.h"

namespace sysproof::win32 {

namespace {

std::wstring currentDirectory() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring folder(needed, L'\0');
    const DWORD written = GetCurrentDirectoryW(needed, folder.data());
    // The first call counts the terminating zero, the second does not: for C:\Data they give 8 and
    // 7, and the string is cut to 7. If the directory changed to a longer one in between, the
    // result is empty.
    folder.resize(written < needed ? written : 0);
    return folder;
}

DWORD platformMajorVersion() {
    // The major version is the lowest byte: a low word of 0x0105 means 5.1 and gives 5.
    return LOBYTE(LOWORD(GetVersion()));
}

std::optional<PixelRect> windowRect(HWND window) {
    RECT rect{};
    if (GetWindowRect(window, &rect) == 0) {
        return std::nullopt;
    }
    return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

std::optional<PixelRect> workArea() {
    RECT rect{};
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0) == 0) {
        return std::nullopt;
    }
    return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

OpenFileDialog::OpenFileDialog() : fileBuffer_(openFileBufferSize, L'\0') {}

// The wide dialog: a folder or a name in any script is chosen and handed on as UTF-8.
std::string OpenFileDialog::choose() {
    // Kept in a named variable because the request stores only a pointer to its characters, which
    // must last until the dialog returns.
    const std::wstring folder = currentDirectory();
    OPENFILENAMEW request;
    fillOpenFileRequest(request, fileBuffer_.data(), folder.empty() ? nullptr : folder.c_str(),
                        centreOpenFileDialog, platformMajorVersion());
    if (GetOpenFileNameW(&request) == 0) {
        return {};
    }
    return platform::narrowed(fileBuffer_.data());
}

UINT_PTR CALLBACK centreOpenFileDialog(HWND hookWindow, UINT message, WPARAM, LPARAM) {
    // 0 leaves the message to the dialog's default handling.
    if (message != WM_INITDIALOG) {
        return 0;
    }
    // With OFN_EXPLORER the hook gets a child of the dialog, not the dialog itself.
    const HWND dialog = GetParent(hookWindow);
    const PixelPoint origin = centredDialogOrigin(windowRect(dialog), workArea());
    // The zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(dialog, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(dialog);
    return 1;
}

}  // namespace sysproof::win32
