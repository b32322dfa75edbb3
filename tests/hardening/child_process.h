#pragma once

// Runs one of the real programs as a child process, the way a script or a user would,
// and collects what it printed and how it ended. A child that outlives its time limit
// is killed, so a program that hangs fails its test instead of stopping the suite.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sysproof::hardening {

struct ChildOptions {
    // RLIMIT_AS of the child, as `prlimit --as` would set it.
    std::optional<std::uint64_t> addressSpaceLimit;
    // Anonymous mappings of this many bytes or more (below 4 GiB) fail with ENOMEM, as
    // on a system short of memory. Where no address-space limit can work, under the
    // address sanitizer, whose shadow takes terabytes of addresses at start; those and
    // its other fixed reservations are let through.
    std::optional<std::uint64_t> refuseMappingsFrom;
    // Without the capabilities that let root past a file's mode (see
    // tests/support/file_access_override.h), so that permissions mean something when the
    // suite runs as root.
    bool obeyFileModes = false;
    // Where standard output goes instead of a pipe to this process, e.g. /dev/full.
    std::optional<std::string> stdoutPath;
    // Standard output is a pipe nobody reads: its read end is closed before the child
    // starts.
    bool stdoutPipeClosed = false;
    // Standard error is a terminal (a pseudo-terminal in raw mode, so its bytes arrive as
    // written), as when a user runs the program by hand.
    bool stderrTerminal = false;
    // The processors the child may run on, as `taskset -c` would set them (numbers
    // below CPU_SETSIZE); none: those this process may run on.
    std::vector<int> processors;
    std::chrono::milliseconds timeLimit{120000};
};

struct ChildResult {
    bool exited = false;  // ended by exit(), with exitStatus
    int exitStatus = -1;
    int signal = 0;  // the signal that ended it, if it did not exit
    bool timedOut = false;
    int execError = 0;  // errno of a failed exec; the child then never ran
    std::string out;
    std::string err;

    // For failure messages: how the child ended and what it said on stderr.
    std::string describe() const;
};

class RunningChild {
  public:
    RunningChild(const std::vector<std::string>& argv, const ChildOptions& options);
    ~RunningChild();
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    pid_t pid() const { return pid_; }

    // True once the child holds `path` open (it appears among /proc/PID/fd), false if
    // it ended or the wait ran out first.
    bool waitUntilHoldsOpen(const std::string& path, std::chrono::milliseconds limit) const;

    // Reads its output to the end, waits for it (killing it past the time limit).
    ChildResult finish();

  private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    int execError_ = 0;
    bool finished_ = false;
};

inline ChildResult runChild(const std::vector<std::string>& argv,
                            const ChildOptions& options = {}) {
    RunningChild child(argv, options);
    return child.finish();
}

}  // namespace sysproof::hardening
