#include "platform/system_process.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

namespace sysproof::platform {
namespace {

TEST(SystemProcess, SwitchesThePriorityClassUpAndBack) {
    SystemProcess process;
    process.setPriorityClass(PriorityClass::High);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(HIGH_PRIORITY_CLASS));
    process.setPriorityClass(PriorityClass::Normal);
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
}

TEST(SystemProcess, TimeOfDayIsTheLocalClockInMilliseconds) {
    SystemProcess process;
    SYSTEMTIME before{};
    GetLocalTime(&before);
    const double seconds = process.timeOfDaySeconds();
    const double earliest = before.wHour * 3600.0 + before.wMinute * 60.0 + before.wSecond +
                            before.wMilliseconds / 1000.0;
    ASSERT_GE(seconds, 0.0);
    ASSERT_LT(seconds, 86400.0);
    // Unless midnight passed in between, no earlier than the clock read just before.
    if (seconds >= earliest) {
        EXPECT_LT(seconds - earliest, 5.0);
    }
    // Whole milliseconds: a thousandfold is an integer up to rounding.
    const double milliseconds = seconds * 1000.0;
    EXPECT_NEAR(milliseconds, static_cast<double>(static_cast<long long>(milliseconds + 0.5)),
                1e-6);
}

}  // namespace
}  // namespace sysproof::platform
