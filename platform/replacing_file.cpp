/*
 * Streams bytes into the path plus ".part" through a large stdio buffer, then renames that file
 * over the target. The calls run open, write, commit; the first write failure stays in failure_,
 * turns later writes away and is what commit reports. Between calls, a non-empty temporary_ marks
 * a file that discard must remove.
 */
#include "platform/replacing_file.h"

#include <cerrno>
#include <cstring>

namespace sysproof::platform {

namespace {
// Large writes go to the disk in few system calls.
constexpr std::size_t writeBufferSize = std::size_t{4} << 20;

std::string describeErrno(int error) {
    switch (error) {
        case ENOENT:
            return "no such folder";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
            return "the disk is full";
        case EISDIR:
            return "it is a folder";
        default:
            return std::strerror(error);
    }
}
}  // namespace

bool ReplacingFile::open(const std::string& path, std::string& reason) {
    discard();
    path_ = path;
    temporary_ = path + ".part";
    errno = 0;
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (file_ == nullptr) {
        reason = describeErrno(errno);
        // Whatever stands at that name is not ours to remove.
        temporary_.clear();
        return false;
    }
    buffer_.resize(writeBufferSize);
    // The stream borrows buffer_ until fclose, so the vector must not be resized or freed while
    // file_ is open; setvbuf must also come before the first write.
    std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
    failure_.clear();
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (file_ == nullptr || !failure_.empty()) {
        return false;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        // A short write may leave errno at 0; EIO then stands in, so failure_ is never empty after
        // a failure.
        failure_ = describeErrno(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool ReplacingFile::commit(std::string& reason) {
    if (file_ == nullptr) {
        reason = "it was not opened";
        return false;
    }
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    if (!flushed && failure_.empty()) {
        failure_ = describeErrno(errno != 0 ? errno : EIO);
    }
    // Closed even when the flush failed, to free the stream; closing can itself report an error.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && failure_.empty()) {
        failure_ = describeErrno(errno != 0 ? errno : EIO);
    }
    // Reached without a failure only after a clean flush and close, so a short file never takes
    // the target's name.
    if (failure_.empty() && !replaceFile(temporary_, path_)) {
        failure_ = describeErrno(errno != 0 ? errno : EIO);
    }
    if (!failure_.empty()) {
        reason = failure_;
        std::remove(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace sysproof::platform
