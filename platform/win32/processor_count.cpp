/*
 * Counts the processors this process may use as the bits set in its affinity mask: 0x0D gives 3.
 */
#include "platform/processor_count.h"

#include "platform/win32/windows_header.h"

#include <bitset>
#include <climits>

namespace sysproof::platform {

int usableProcessorCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    // Without a usable mask the system's own count serves, and the answer is at least 1.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<int>(std::bitset<sizeof(DWORD_PTR) * CHAR_BIT>(process).count());
    }
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? static_cast<int>(info.dwNumberOfProcessors) : 1;
}

}  // namespace sysproof::platform
