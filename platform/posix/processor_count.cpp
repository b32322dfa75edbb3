#include "platform/processor_count.h"

#include <errno.h>
#include <sched.h>
#include <unistd.h>

#include <cstddef>

namespace sysproof::platform {

namespace {

// The machine's processors, for a system that keeps no affinity mask to ask.
int onlineProcessors() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace

int usableProcessorCount() {
#if defined(__linux__)
    // The mask is as wide as the kernel's processor numbers, which may be more than a
    // cpu_set_t holds: the kernel refuses (EINVAL) a set too small, so it grows.
    for (int processors = 1024; processors <= (1 << 20); processors *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(processors));
        if (set == nullptr) {
            break;
        }
        const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(processors));
        CPU_ZERO_S(size, set);
        const bool known = sched_getaffinity(0, size, set) == 0;
        const int count = known ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (known) {
            return count > 0 ? count : 1;
        }
        if (errno != EINVAL) {
            break;
        }
    }
#endif
    return onlineProcessors();
}

}  // namespace sysproof::platform
