// The real process's priority and clock, on POSIX. A nice value once raised cannot be
// lowered again without privileges, so every priority case runs in a child process.

#if !defined(_WIN32)

#include "platform/system_process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace sysproof::platform {
namespace {

// Runs check in a forked child; true when it returned true.
template <class Check>
bool inChild(Check check) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(SystemProcess, RaisesOnlyFromTheNormalLevelAndPutsBackTheLevelItFound) {
    // Only root may raise; for anyone else the pass runs at the level found.
    const int raised = geteuid() == 0 ? -5 : 0;
    struct Case {
        int found;
        int duringPass;
    };
    for (const Case& c : {Case{0, raised}, Case{19, 19}, Case{5, 5}}) {
        SCOPED_TRACE("nice " + std::to_string(c.found));
        EXPECT_TRUE(inChild([&] {
            if (setpriority(PRIO_PROCESS, 0, c.found) != 0) {
                return false;
            }
            SystemProcess process;
            for (int pass = 0; pass < 3; ++pass) {
                process.setPriorityClass(PriorityClass::High);
                if (getpriority(PRIO_PROCESS, 0) != c.duringPass) {
                    return false;
                }
                process.setPriorityClass(PriorityClass::Normal);
                if (getpriority(PRIO_PROCESS, 0) != c.found) {
                    return false;
                }
            }
            return true;
        }));
    }
}

// A clock that falls back an hour (the end of daylight saving, or a new time zone) must
// not show in a pass's time.
TEST(SystemProcess, SteadyClockIgnoresTheTimeZone) {
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved != nullptr ? saved : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    SystemProcess process;
    const double start = process.steadySeconds();
    setenv("TZ", "XXX1", 1);  // an hour behind: the local time of day falls back
    tzset();
    const double end = process.steadySeconds();
    if (saved != nullptr) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_GE(end - start, 0.0);
    EXPECT_LT(end - start, 5.0);
}

}  // namespace
}  // namespace sysproof::platform

#endif
