#include "platform/console.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

namespace sysproof::platform {

namespace {
// A handle the process can write to: a console, a file or a pipe set up by the parent.
bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
}  // namespace

void attachParentConsole() {
    const bool outputMissing = !leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorsMissing = !leadsSomewhere(STD_ERROR_HANDLE);
    // A redirected stream (`> result.json`) must stay redirected; only the streams that
    // lead nowhere go to the console, and only when there is one to attach to.
    if (!outputMissing && !errorsMissing) {
        return;
    }
    // Refused with ERROR_ACCESS_DENIED when the process has a console already; its
    // streams may still lead nowhere.
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0 && GetLastError() != ERROR_ACCESS_DENIED) {
        return;
    }
    if (outputMissing) {
        (void)std::freopen("CONOUT$", "w", stdout);
    }
    if (errorsMissing) {
        (void)std::freopen("CONOUT$", "w", stderr);
    }
}

// Windows has no SIGPIPE: a write to a closed pipe simply fails.
void keepWritesToClosedPipesFromEndingTheProgram() {}

}  // namespace sysproof::platform
