/*
 * Gathers output in memory (held) or passes it through a buffer to a file, written in place or as
 * a temporary that is renamed last. The order is open, write, finish, commit: finish flushes and
 * closes, commit renames. The first failure stays in failure_ and makes later writes, finish and
 * commit fail until the next open.
 */
#include "platform/output_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sysproof::platform {

namespace {
// Large writes go to the disk in few system calls.
constexpr std::size_t writeBufferSize = std::size_t{1} << 20;
}  // namespace

void OutputFile::openHeld() {
    discard();
    failure_.clear();
    held_ = true;
}

std::string OutputFile::takeHeld() {
    // Holding stays on, so later writes start a new text.
    return std::exchange(heldBytes_, std::string());
}

bool OutputFile::open(const OutputTarget& target, std::string& reason) {
    discard();
    held_ = false;
    failure_.clear();
    buffered_ = 0;
    bool opened = false;
    switch (target.kind) {
        case OutputTarget::Kind::replaced:
            opened = openTemporary(target, reason);
            break;
        case OutputTarget::Kind::writtenThrough:
            opened = openInPlace(target, reason);
            break;
        case OutputTarget::Kind::refused:
            reason = target.refusal;
            break;
    }
    if (!opened) {
        discard();
        return false;
    }
    placed_ = target.placed;
    buffer_.resize(writeBufferSize);
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (held_) {
        heldBytes_ += bytes;
        return true;
    }
    if (handle_ == invalidHandle || !failure_.empty()) {
        return false;
    }
    while (!bytes.empty()) {
        // A full buffer is flushed only when more bytes come: with 6 bytes of room, a write of 10
        // copies 6, flushes, then copies 4.
        if (buffered_ == buffer_.size() && !flushBuffer()) {
            return false;
        }
        const std::size_t taken = std::min(bytes.size(), buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes.data(), taken);
        buffered_ += taken;
        bytes.remove_prefix(taken);
    }
    return true;
}

bool OutputFile::flushBuffer() {
    std::string reason;
    if (buffered_ > 0 && !writeOut(buffer_.data(), buffered_, reason)) {
        failure_ = reason;
        return false;
    }
    buffered_ = 0;
    return true;
}

bool OutputFile::finish(std::string& reason) {
    if (held_) {
        return true;
    }
    if (handle_ == invalidHandle) {
        reason = failure_.empty() ? "it was not opened" : failure_;
        return false;
    }
    if (failure_.empty()) {
        // The result shows in failure_, checked below, so the handle is closed even after a failed
        // flush.
        flushBuffer();
    }
    std::string closing;
    // The close stands first in the condition so that it runs regardless; an earlier failure keeps
    // its reason.
    if (!closeHandle(closing) && failure_.empty()) {
        failure_ = closing;
    }
    if (!failure_.empty()) {
        reason = failure_;
        return false;
    }
    return true;
}

bool OutputFile::commit(std::string& reason) {
    if (held_) {
        return true;
    }
    if (handle_ != invalidHandle || !failure_.empty()) {
        reason = failure_.empty() ? "it was not finished" : failure_;
        return false;
    }
    // Without a temporary, the bytes are already in place.
    if (temporary_.empty()) {
        return true;
    }
    if (!renameTemporary(reason)) {
        // discard() leaves failure_ alone, so a repeated commit gives the same reason.
        failure_ = reason;
        discard();
        return false;
    }
    return true;
}

void OutputFile::discard() {
    std::string ignored;
    closeHandle(ignored);
    removeTemporary();
    buffered_ = 0;
    heldBytes_.clear();
}

}  // namespace sysproof::platform
