/*
 * Forks a child, redirects its streams, applies the options between fork and exec, and collects
 * its output and its end. The constructor returns only after the exec has succeeded or its errno
 * has come back through a close-on-exec pipe. finish() then drains both outputs and reaps the
 * child, under a deadline that has been running since construction. The descriptors and finished_
 * are shared state: closing sets a descriptor to -1, which finish() reads as that stream being
 * done, and finished_ tells the destructor whether a child is still left to kill and reap.
 */
#include "tests/hardening/child_process.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/file_access_override.h"

extern char** environ;

namespace sysproof::hardening {

namespace {

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Tells the parent why the child could not become the program, and ends it.
[[noreturn]] void failInChild(int execErrorWrite) {
    // Saved first, since a later call may overwrite errno. _exit then skips the exit handlers and
    // stdio buffers copied from the parent, which would otherwise run or be flushed twice.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(execErrorWrite, &error, sizeof error);
    ::_exit(127);
}

// A seccomp filter that fails mmap with ENOMEM for anonymous mappings of at least
// `bytes` (under 4 GiB) that do not ask for a fixed address. Async-signal-safe.
bool refuseMappingsFrom(std::uint64_t bytes) {
    // The threshold is compared as 32 bits, and 4 GiB would be cut to 0 there. errno is set
    // because the caller reports failure through it.
    if (bytes == 0 || bytes >= (std::uint64_t{1} << 32)) {
        errno = EINVAL;
        return false;
    }
    // The filter loads 32-bit words, so each 64-bit argument is read in halves. With args at
    // offset 16, the length (argument 1) lies at 24 and 28, and the low half of the flags
    // (argument 3) at 40.
    constexpr std::uint32_t argumentsAt = offsetof(seccomp_data, args);
    constexpr std::uint32_t lengthLow = argumentsAt + 1 * 8;  // little-endian halves
    constexpr std::uint32_t lengthHigh = lengthLow + 4;
    constexpr std::uint32_t flagsLow = argumentsAt + 3 * 8;
    const std::uint32_t least = static_cast<std::uint32_t>(bytes);
    // Jump counts are relative to the next instruction, and every failed test lands on the final
    // ALLOW: from index 1, 2 + 9 = 11. Adding or removing an instruction means recounting them.
    // With a threshold of 1 GiB, a 2 GiB request gets ENOMEM, while one of 5 GiB has a non-zero
    // high half and passes.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 9),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_mmap, 0, 7),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lengthHigh),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lengthLow),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, least, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsLow),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, MAP_FIXED | MAP_FIXED_NOREPLACE, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOMEM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]),
                            program};
    // Without no_new_privs the kernel refuses a filter from an unprivileged process. Both settings
    // survive execve, so they hold for the program itself.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Only async-signal-safe calls between fork and exec; failures go back to the parent
// through the exec-error pipe.
[[noreturn]] void becomeChild(char* const* argv, const ChildOptions& options,
                              const cpu_set_t& processors, int outWrite, int errWrite,
                              int outputFile, int execErrorWrite) {
    const auto fail = [execErrorWrite]() { failInChild(execErrorWrite); };
    if (!options.processors.empty() &&
        ::sched_setaffinity(0, sizeof processors, &processors) != 0) {
        fail();
    }
    const int stdoutFd = outputFile >= 0 ? outputFile : outWrite;
    // The copies made by dup2 lack close-on-exec, so they stay open in the program while the
    // original pipe ends close at exec.
    if (::dup2(stdoutFd, STDOUT_FILENO) < 0 || ::dup2(errWrite, STDERR_FILENO) < 0) {
        fail();
    }
    // A program that reads standard input meets end of file at once instead of waiting on the test
    // runner's input.
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0) {
        fail();
    }
    if (options.addressSpaceLimit) {
        const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            fail();
        }
    }
    if (options.refuseMappingsFrom && !refuseMappingsFrom(*options.refuseMappingsFrom)) {
        fail();
    }
    if (options.obeyFileModes && !testing::dropFileAccessOverrideForGood()) {
        fail();
    }
    // The default disposition, unblocked, whatever the test runner left us: a program
    // that forgot to ignore SIGPIPE must die of it here too.
    ::signal(SIGPIPE, SIG_DFL);
    // A blocked signal stays blocked across execve, so resetting the disposition alone would not
    // let SIGPIPE through.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
    ::execve(argv[0], argv, environ);
    // Reached only when execve fails. A missing program, for example, sends ENOENT to the parent.
    failInChild(execErrorWrite);
}

}  // namespace

std::string ChildResult::describe() const {
    std::string text;
    // The order matters: a failed exec also ends with status 127, and a timed-out child also ends
    // by a signal, so the more telling cause is tested first.
    if (execError != 0) {
        text = "could not start: " + std::string(std::strerror(execError));
    } else if (timedOut) {
        text = "killed after its time limit";
    } else if (exited) {
        text = "exit status " + std::to_string(exitStatus);
    } else {
        text = "ended by signal " + std::to_string(signal);
    }
    return text + "; stderr: \"" + err + "\"";
}

RunningChild::RunningChild(const std::vector<std::string>& argv, const ChildOptions& options)
    : deadline_(std::chrono::steady_clock::now() + options.timeLimit) {
    // Built before the fork, because allocating memory is not async-signal-safe. The pointers
    // refer into args, which must stay unchanged until the exec.
    std::vector<std::string> args = argv;
    std::vector<char*> pointers;
    for (std::string& arg : args) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int execErrorPipe[2] = {-1, -1};
    int outputFile = -1;
    if (options.stdoutPath) {
        // Without O_CREAT, the path must already exist.
        outputFile = ::open(options.stdoutPath->c_str(), O_WRONLY | O_CLOEXEC);
        if (outputFile < 0) {
            throw std::runtime_error("cannot open " + *options.stdoutPath);
        }
    }
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(execErrorPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make pipes");
    }
    if (options.stderrTerminal) {
        // The terminal's two ends: this process reads what the child writes to the other.
        errPipe[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        const char* name =
            errPipe[0] >= 0 && ::grantpt(errPipe[0]) == 0 && ::unlockpt(errPipe[0]) == 0
                ? ::ptsname(errPipe[0])
                : nullptr;
        errPipe[1] = name != nullptr ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
        termios raw{};
        if (errPipe[1] < 0 || ::tcgetattr(errPipe[1], &raw) != 0) {
            throw std::runtime_error("cannot make a terminal");
        }
        ::cfmakeraw(&raw);
        ::tcsetattr(errPipe[1], TCSANOW, &raw);
    } else if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make pipes");
    }
    if (options.stdoutPipeClosed) {
        closeIfOpen(outPipe[0]);
    }

    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (const int processor : options.processors) {
        // CPU_SET on a number outside this range would not name a bit of the mask.
        if (processor < 0 || processor >= CPU_SETSIZE) {
            throw std::runtime_error("no processor " + std::to_string(processor));
        }
        CPU_SET(processor, &processors);
    }

    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        becomeChild(pointers.data(), options, processors, outPipe[1], errPipe[1], outputFile,
                    execErrorPipe[1]);
    }

    // The parent must drop its write ends, or neither the read below nor those in finish() would
    // ever see end of file.
    closeIfOpen(outPipe[1]);
    closeIfOpen(errPipe[1]);
    closeIfOpen(execErrorPipe[1]);
    closeIfOpen(outputFile);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    // Closed on a successful exec, so this read ends at once with 0 bytes then.
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(execErrorPipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    execError_ = got == static_cast<ssize_t>(sizeof error) ? error : 0;
    closeIfOpen(execErrorPipe[0]);
}

RunningChild::~RunningChild() {
    // After finish() the pid is reaped and may belong to another process, so it must not be
    // signalled again.
    if (!finished_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    closeIfOpen(outFd_);
    closeIfOpen(errFd_);
}

bool RunningChild::waitUntilHoldsOpen(const std::string& path,
                                      std::chrono::milliseconds limit) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // The links under /proc show resolved absolute paths, so a relative path or a symbolic link
    // would not match as given.
    const fs::path target = fs::canonical(path, error);
    const fs::path fdDir = "/proc/" + std::to_string(pid_) + "/fd";
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        bool alive = false;
        for (const auto& entry : fs::directory_iterator(fdDir, error)) {
            alive = true;
            if (fs::read_symlink(entry.path(), error) == target) {
                return true;
            }
        }
        // An ended child has no descriptors left; WNOWAIT leaves it for finish().
        siginfo_t info{};
        // An empty listing alone does not prove the end. With WNOHANG, waitid also returns 0 for a
        // running child, but leaves si_pid at 0.
        if (!alive &&
            (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
             info.si_pid == pid_)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

ChildResult RunningChild::finish() {
    ChildResult result;
    result.execError = execError_;
    // Both streams are drained together: a child blocked on one full pipe would never finish the
    // other.
    while (outFd_ >= 0 || errFd_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        // Rounded down to whole milliseconds, so 0.6 ms left already counts as expired. Output
        // read so far is kept.
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid_, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        int* owners[2] = {&outFd_, &errFd_};
        std::string* sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; ++i) {
            // poll skips negative descriptors. Any event leads to a read, since a hang-up may come
            // without POLLIN.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // A pipe ends with 0 bytes, a pseudo-terminal with EIO once its other end is
                // closed; both finish the stream.
                closeIfOpen(*owners[i]);
            }
        }
    }
    int status = 0;
    while (true) {
        // A child can close its outputs and keep running, so this wait polls to keep the deadline
        // in force.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            break;
        }
        if (!result.timedOut && std::chrono::steady_clock::now() >= deadline_) {
            result.timedOut = true;
            ::kill(pid_, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finished_ = true;
    result.exited = WIFEXITED(status);
    // After a kill by SIGKILL this stays -1 and signal becomes 9.
    result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace sysproof::hardening
