// The processors this process may run on, counted as `nproc` counts them: held to a
// few by its affinity, the program sees those few and not the machine's.

#if !defined(_WIN32)

#include "platform/processor_count.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace sysproof::platform {
namespace {

std::vector<int> allowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> found;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &set)) {
                found.push_back(processor);
            }
        }
    }
    return found;
}

// In a forked child, held to `processors`: the count it sees, or -1.
int countHeldTo(const std::vector<int>& processors) {
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int processor : processors) {
            CPU_SET(processor, &set);
        }
        if (sched_setaffinity(0, sizeof set, &set) != 0) {
            _exit(255);
        }
        _exit(usableProcessorCount());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(UsableProcessorCount, IsTheProcessorsOfTheAffinityMask) {
    const std::vector<int> allowed = allowedProcessors();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(usableProcessorCount(), static_cast<int>(allowed.size()));
    // The last one alone: not merely the lowest numbers counted.
    EXPECT_EQ(countHeldTo({allowed.back()}), 1);
    if (allowed.size() >= 3) {
        EXPECT_EQ(countHeldTo({allowed[0], allowed[2]}), 2);
    }
}

}  // namespace
}  // namespace sysproof::platform

#endif
