#include "platform/system_process.h"

#include <sys/resource.h>
#include <time.h>

#include <cerrno>

namespace sysproof::platform {

namespace {
constexpr int normalNice = 0;
constexpr int raisedNice = -5;
}  // namespace

void SystemProcess::setPriorityClass(PriorityClass priority) {
    if (priority == PriorityClass::High) {
        errno = 0;
        const int found = getpriority(PRIO_PROCESS, 0);
        if (found == -1 && errno != 0) {
            levelSaved_ = false;
            return;
        }
        levelBeforePass_ = found;
        levelSaved_ = true;
        // A user who lowered the priority (nice 19) meant it; root must not undo that.
        // Raising needs privileges an ordinary user lacks; as on Windows, a refused
        // change is not an error and the pass simply runs at the usual priority.
        if (found == normalNice) {
            (void)setpriority(PRIO_PROCESS, 0, raisedNice);
        }
        return;
    }
    if (levelSaved_) {
        levelSaved_ = false;
        errno = 0;
        const int now = getpriority(PRIO_PROCESS, 0);
        if (now != levelBeforePass_ || errno != 0) {
            (void)setpriority(PRIO_PROCESS, 0, static_cast<int>(levelBeforePass_));
        }
    }
}

double SystemProcess::steadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace sysproof::platform
