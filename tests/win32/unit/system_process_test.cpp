/*
 * Runs SystemProcess against the real process and clock, reading the priority class back through
 * the Windows API.
 */
#include "platform/system_process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

namespace sysproof::platform {
namespace {

TEST(SystemProcess, RaisesOnlyFromNormalAndPutsBackTheClassItFound) {
    struct Case {
        DWORD found;
        DWORD duringPass;
    };
    const Case cases[] = {
        {NORMAL_PRIORITY_CLASS, HIGH_PRIORITY_CLASS},
        {BELOW_NORMAL_PRIORITY_CLASS, BELOW_NORMAL_PRIORITY_CLASS},
        {IDLE_PRIORITY_CLASS, IDLE_PRIORITY_CLASS},
        {ABOVE_NORMAL_PRIORITY_CLASS, ABOVE_NORMAL_PRIORITY_CLASS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        ASSERT_NE(SetPriorityClass(GetCurrentProcess(), c.found), 0);
        // A new object for each case, made after the class is set, so nothing carries over from
        // the case before.
        SystemProcess process;
        process.setPriorityClass(PriorityClass::High);
        EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), c.duringPass);
        process.setPriorityClass(PriorityClass::Normal);
        EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), c.found);
    }
    // The last case leaves the process above normal, which later tests would inherit.
    SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

TEST(SystemProcess, SteadyClockMovesWithTimeAndNeverBack) {
    SystemProcess process;
    const double start = process.steadySeconds();
    Sleep(50);
    const double end = process.steadySeconds();
    // Sleep may wake slightly early, hence 0.04 for 50 ms; the upper bound allows for a busy
    // machine.
    EXPECT_GE(end - start, 0.04);
    EXPECT_LT(end - start, 5.0);
}

}  // namespace
}  // namespace sysproof::platform
