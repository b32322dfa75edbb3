#include "platform/system_process.h"

#include "platform/win32/windows_header.h"

namespace sysproof::platform {

void SystemProcess::setPriorityClass(PriorityClass priority) {
    const HANDLE process = GetCurrentProcess();
    if (priority == PriorityClass::High) {
        const DWORD found = GetPriorityClass(process);
        levelSaved_ = found != 0;
        levelBeforePass_ = static_cast<long>(found);
        // Only from the normal class: a user who started the program at a lower class
        // meant it. A refused change is no error: the pass then runs as it is.
        if (found == NORMAL_PRIORITY_CLASS) {
            (void)SetPriorityClass(process, HIGH_PRIORITY_CLASS);
        }
        return;
    }
    if (levelSaved_) {
        levelSaved_ = false;
        if (GetPriorityClass(process) != static_cast<DWORD>(levelBeforePass_)) {
            (void)SetPriorityClass(process, static_cast<DWORD>(levelBeforePass_));
        }
    }
}

double SystemProcess::steadySeconds() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace sysproof::platform
