/*
 * Asks the Windows shell for the user's documents folder and for a page to be opened, converting
 * between the UTF-8 of the callers and the UTF-16 of the calls. The functions share no state. A
 * failed lookup comes back as an empty string, a failed opening as false with the cause in
 * `reason`.
 */
#include "platform/desktop.h"

#include "platform/win32/windows_header.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace sysproof::platform {

std::string_view pathSeparators() {
    return "\\/";
}

std::string documentsFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
        return "";
    }
    return narrowed(folder);
}

// The program registered for the page's type, as a double click in Explorer would use.
bool openInBrowser(const std::string& path, std::string& reason) {
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", widened(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number in the shape of a handle: above 32 is success, the rest are
    // error codes.
    if (answer > 32) {
        return true;
    }
    switch (answer) {
        case SE_ERR_NOASSOC:
        case SE_ERR_ASSOCINCOMPLETE:
            reason = "no program is set to open web pages";
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            reason = "the page or its browser is not found";
            break;
        case SE_ERR_ACCESSDENIED:
            reason = "permission denied";
            break;
        default:
            reason = "the browser cannot be started (error " + std::to_string(answer) + ")";
            break;
    }
    return false;
}

}  // namespace sysproof::platform
