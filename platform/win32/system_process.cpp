#include "platform/system_process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace sysproof::platform {

void SystemProcess::setPriorityClass(PriorityClass priority) {
    // A refused change is no error: the pass then runs at the usual priority.
    (void)SetPriorityClass(GetCurrentProcess(), priority == PriorityClass::High
                                                    ? HIGH_PRIORITY_CLASS
                                                    : NORMAL_PRIORITY_CLASS);
}

double SystemProcess::timeOfDaySeconds() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const long total =
        now.wHour * 3600000L + now.wMinute * 60000L + now.wSecond * 1000L + now.wMilliseconds;
    return static_cast<double>(total) / 1000.0;
}

}  // namespace sysproof::platform
