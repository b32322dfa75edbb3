#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cleanup_table.h"

namespace sysproof::platform {

namespace {

std::string describeErrno(int error) {
    switch (error) {
        case ENOENT:
            return "no such folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EISDIR:
            return "it is a folder";
        case ENOTDIR:
            return "a part of the path is not a folder";
        case ENAMETOOLONG:
            return "the name is too long";
        case EROFS:
            return "the disk is read-only";
        case EPIPE:
            return "nobody reads it any more";
        default:
            return std::strerror(error);
    }
}

// What a file that is neither replaced nor written through is, for the refusal.
std::string whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISBLK(mode)) {
        return "it is a block device";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    return "it is not a regular file";
}

// The folder part and the name part of a path; "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino), ""};
}

// ---- The interrupt's list of temporary files -------------------------------------
//
// A signal may come at any moment, on any thread, so the handler only reads the table
// and calls unlinkat(), which is safe there: each slot holds the temporary file's folder,
// kept open, as its key and the file's name in that folder as its text.

constexpr std::size_t temporaryNameSize = 24;

constinit CleanupTable<temporaryNameSize> cleanupTable;

constexpr int interruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporariesAndEnd(int signal) {
    const int savedErrno = errno;
    cleanupTable.forEachPublished(
        [](int folder, const char* name) { ::unlinkat(folder, name, 0); });
    errno = savedErrno;
    // The handler was reset to the default on entry (SA_RESETHAND) and the signal is not
    // blocked (SA_NODEFER): raised again, it ends the program with its usual status.
    ::raise(signal);
}

void installInterruptHandlers() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) {
        return;
    }
    for (const int signal : interruptSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) {
            continue;  // a signal the program was told to ignore (nohup) stays ignored
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(signal, &action, nullptr);
    }
}

int claimCleanupSlot(int folder, const std::string& name) {
    installInterruptHandlers();
    return cleanupTable.claim(folder, name);
}

// A short name of random letters: short enough beside any target name, and unlikely to
// be taken (an existing one is never opened; another is tried).
std::string temporaryName() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[8] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        static std::atomic<unsigned> counter{0};
        const unsigned long mixed = static_cast<unsigned long>(std::time(nullptr)) * 2654435761u ^
                                    static_cast<unsigned long>(::getpid()) << 16 ^ ++counter;
        std::memcpy(random, &mixed, std::min(sizeof mixed, sizeof random));
    }
    std::string name = ".sysproof-";
    for (const unsigned char byte : random) {
        name += letters[byte % (sizeof letters - 1)];
    }
    static_assert(sizeof ".sysproof-" - 1 + 8 < temporaryNameSize);
    return name;
}

#ifdef O_PATH
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

std::optional<FileIdentity> existingFileIdentity(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

std::optional<FileIdentity> standardOutputIdentity() {
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0) {
        return std::nullopt;
    }
    return identityOf(info);
}

OutputTarget lookAtOutputTarget(const std::string& path) {
    OutputTarget target;
    target.path = path;
    target.placed = path;
    const std::string name = nameOf(path);
    if (name.empty() || name == "." || name == "..") {
        target.refusal = "it is a folder";
        return target;
    }
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) {
            target.refusal = describeErrno(errno);
            return target;
        }
        // Not there yet: it is made in its folder, which must be there.
        struct stat folder {};
        if (::stat(folderOf(path).c_str(), &folder) != 0) {
            target.refusal = describeErrno(errno);
            return target;
        }
        if (!S_ISDIR(folder.st_mode)) {
            target.refusal = "a part of the path is not a folder";
            return target;
        }
        target.kind = OutputTarget::Kind::replaced;
        target.identity = identityOf(folder);
        target.identity.name = name;
        return target;
    }
    struct stat info = link;
    if (S_ISLNK(link.st_mode)) {
        if (::stat(path.c_str(), &info) != 0) {
            target.refusal =
                errno == ENOENT ? "it is a link that leads nowhere" : describeErrno(errno);
            return target;
        }
    }
    target.identity = identityOf(info);
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
        target.kind = OutputTarget::Kind::writtenThrough;
        return target;
    }
    if (!S_ISREG(info.st_mode)) {
        target.refusal = whatItIs(info.st_mode);
        return target;
    }
    // A file its owner made read-only is not replaced behind their back, as a shell's
    // redirection would not write it.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        target.refusal = describeErrno(errno);
        return target;
    }
    if (S_ISLNK(link.st_mode)) {
        // The file the link leads to is replaced, so the link itself is kept.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            target.refusal = describeErrno(errno);
            return target;
        }
        target.placed = resolved;
        std::free(resolved);
    }
    target.kind = OutputTarget::Kind::replaced;
    return target;
}

bool OutputFile::openTemporary(const OutputTarget& target, std::string& reason) {
    const int folder = ::open(folderOf(target.placed).c_str(), folderFlags);
    if (folder < 0) {
        reason = describeErrno(errno);
        return false;
    }
    folder_ = folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName();
        const int fd =
            ::openat(folder, name.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            reason = describeErrno(errno);
            return false;
        }
        handle_ = fd;
        temporary_ = name;
        cleanupSlot_ = claimCleanupSlot(folder, name);
        // A file that is replaced keeps its permissions (and, for root, its owner).
        struct stat old {};
        if (::stat(target.placed.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::fchmod(fd, old.st_mode & 07777);
            if (::geteuid() == 0) {
                [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
            }
        }
        return true;
    }
    reason = "no free name for a temporary file beside it";
    return false;
}

bool OutputFile::openInPlace(const OutputTarget& target, std::string& reason) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = describeErrno(errno);
        return false;
    }
    // What was looked at may have been swapped since: only a device or a FIFO is written
    // in place, never a file, which would be overwritten without being emptied.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        ::close(fd);
        reason = "it changed while it was looked at";
        return false;
    }
    handle_ = fd;
    return true;
}

bool OutputFile::writeOut(const char* bytes, std::size_t size, std::string& reason) {
    while (size > 0) {
        const ssize_t written = ::write(static_cast<int>(handle_), bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            reason = describeErrno(written < 0 ? errno : EIO);
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::closeHandle(std::string& reason) {
    if (handle_ == invalidHandle) {
        return true;
    }
    const int fd = static_cast<int>(handle_);
    handle_ = invalidHandle;
    // A file that is to replace another must be on the disk before the rename, or a
    // crash right after could leave an empty file under the old name.
    if (!temporary_.empty() && ::fsync(fd) != 0 && errno != EINVAL) {
        reason = describeErrno(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        reason = describeErrno(errno);
        return false;
    }
    return true;
}

bool OutputFile::renameTemporary(std::string& reason) {
    const int folder = static_cast<int>(folder_);
    if (::renameat(folder, temporary_.c_str(), folder, nameOf(placed_).c_str()) != 0) {
        reason = describeErrno(errno);
        return false;
    }
    temporary_.clear();
    cleanupTable.release(cleanupSlot_);
    ::close(static_cast<int>(folder_));
    folder_ = invalidHandle;
    return true;
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty()) {
        ::unlinkat(static_cast<int>(folder_), temporary_.c_str(), 0);
        temporary_.clear();
    }
    cleanupTable.release(cleanupSlot_);
    if (folder_ != invalidHandle) {
        ::close(static_cast<int>(folder_));
        folder_ = invalidHandle;
    }
}

}  // namespace sysproof::platform
