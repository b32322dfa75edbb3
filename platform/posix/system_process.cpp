#include "platform/system_process.h"

#include <sys/resource.h>
#include <time.h>

namespace sysproof::platform {

void SystemProcess::setPriorityClass(PriorityClass priority) {
    // Raising needs privileges an ordinary user lacks; as on Windows, a refused change
    // is not an error and the pass simply runs at the usual priority.
    const int niceValue = priority == PriorityClass::High ? -5 : 0;
    (void)setpriority(PRIO_PROCESS, 0, niceValue);
}

double SystemProcess::timeOfDaySeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const long milliseconds = now.tv_nsec / 1000000;
    const long total =
        local.tm_hour * 3600000L + local.tm_min * 60000L + local.tm_sec * 1000L + milliseconds;
    return static_cast<double>(total) / 1000.0;
}

}  // namespace sysproof::platform
