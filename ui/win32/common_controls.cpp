#include "ui/win32/common_controls.h"

#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

namespace {
using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// GetProcAddress hands out a generic pointer; going through void (*)() is the
// portable way to give it its real type.
InitCommonControlsExFunction asInitFunction(FARPROC found) {
    return reinterpret_cast<InitCommonControlsExFunction>(reinterpret_cast<void (*)()>(found));
}
}  // namespace

void initialiseCommonControls() {
    const HMODULE library = LoadLibraryA("COMCTL32.DLL");
    if (library == nullptr) {
        return;
    }
    const FARPROC found = GetProcAddress(library, "InitCommonControlsEx");
    if (found != nullptr) {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof classes;
        classes.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES;
        (void)asInitFunction(found)(&classes);
    } else {
        InitCommonControls();
    }
    // The program also imports InitCommonControls, so the library and the classes it
    // registered stay loaded after this handle is released.
    FreeLibrary(library);
}

}  // namespace sysproof::win32
