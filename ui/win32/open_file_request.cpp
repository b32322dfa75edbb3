#include "ui/win32/open_file_request.h"

#include <cstddef>

namespace sysproof::win32 {

namespace {
// Display text and pattern, each ended by a zero; the literal adds the final zero
// that ends the list.
constexpr wchar_t textFilesFilter[] = L"*.txt\0*.txt\0";

// The version 4 structure ends with lpTemplateName (76 bytes in a 32-bit build).
constexpr DWORD version4Size =
    static_cast<DWORD>(offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR));
}  // namespace

void fillOpenFileRequest(OPENFILENAMEW& request, wchar_t* fileBuffer, const wchar_t* initialFolder,
                         LPOFNHOOKPROC hook, DWORD platformMajorVersion) {
    request = OPENFILENAMEW{};
    request.lStructSize =
        platformMajorVersion < 5 ? version4Size : static_cast<DWORD>(sizeof(OPENFILENAMEW));
    request.hwndOwner = nullptr;
    request.lpstrFilter = textFilesFilter;
    request.lpstrCustomFilter = nullptr;
    request.nFilterIndex = 0;
    fileBuffer[0] = L'\0';  // no proposed file name
    request.lpstrFile = fileBuffer;
    request.nMaxFile = static_cast<DWORD>(openFileBufferSize);
    request.lpstrFileTitle = nullptr;
    request.lpstrInitialDir = initialFolder;
    request.lpstrTitle = L"Find your file";
    // NOCHANGEDIR: every request starts in the same folder, whatever was chosen before.
    request.Flags =
        OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    request.lpstrDefExt = nullptr;
    request.lpfnHook = hook;
    request.lpTemplateName = nullptr;
}

}  // namespace sysproof::win32
