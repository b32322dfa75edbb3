#include "platform/exclusive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sysproof::platform {

namespace {
std::string describeErrno(int error) {
    switch (error) {
        case ENOENT:
            return "no such file";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENAMETOOLONG:
            return "the path is too long";
        case ENOTDIR:
            return "a part of the path is not a folder";
        case EIO:
            return "input/output error";
        default:
            return std::strerror(error);
    }
}
}  // namespace

ExclusiveFile::~ExclusiveFile() {
    close();
}

bool ExclusiveFile::open(const std::string& path, std::string& reason) {
    close();
    readFailure_.clear();
    // Anything but a regular file is refused before it is opened: opening a FIFO would
    // wake a program waiting to write into it, and opening a device can start it.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        reason = describeErrno(errno);
        return false;
    }
    if (!S_ISREG(before.st_mode)) {
        reason =
            S_ISDIR(before.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    // The path may change between the look and the open, so the open itself still
    // cannot block (O_NONBLOCK) and what it opened is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = describeErrno(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        reason = describeErrno(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    // Nobody may write the file while it is read, but readers may share it: a shared
    // advisory lock, refused at once while a writer holds the exclusive one.
    if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
        reason =
            errno == EWOULDBLOCK ? "another program holds it open (locked)" : describeErrno(errno);
        ::close(fd);
        return false;
    }
    handle_ = fd;
    return true;
}

std::size_t ExclusiveFile::read(std::uint8_t* buffer, std::size_t capacity) {
    if (handle_ == invalidHandle) {
        return 0;
    }
    while (true) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, capacity);
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readFailure_ = describeErrno(errno);
        }
        return 0;
    }
}

void ExclusiveFile::close() {
    if (handle_ != invalidHandle) {
        ::close(static_cast<int>(handle_));  // also drops the lock
        handle_ = invalidHandle;
    }
}

}  // namespace sysproof::platform
