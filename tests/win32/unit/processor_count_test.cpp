// The processors the process may run on: the bits of its affinity mask, not the
// machine's processors.

#include "platform/processor_count.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <bitset>
#include <climits>

namespace sysproof::platform {
namespace {

using Mask = std::bitset<sizeof(DWORD_PTR) * CHAR_BIT>;

TEST(UsableProcessorCount, IsTheBitsOfTheProcessAffinityMask) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_NE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system), 0);
    EXPECT_EQ(usableProcessorCount(), static_cast<int>(Mask(process).count()));
    // The highest processor alone, then with the lowest: the count follows the mask.
    const Mask allowed(process);
    std::size_t highest = allowed.size() - 1;
    while (!allowed.test(highest)) {
        --highest;
    }
    const DWORD_PTR highestAlone = DWORD_PTR{1} << highest;
    const DWORD_PTR lowest = process & (~process + 1);
    for (const DWORD_PTR mask : {highestAlone, highestAlone | lowest}) {
        SCOPED_TRACE(mask);
        ASSERT_NE(SetProcessAffinityMask(GetCurrentProcess(), mask), 0);
        EXPECT_EQ(usableProcessorCount(), static_cast<int>(Mask(mask).count()));
    }
    SetProcessAffinityMask(GetCurrentProcess(), process);
}

}  // namespace
}  // namespace sysproof::platform
