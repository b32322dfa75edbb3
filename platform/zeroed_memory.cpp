// Ownership of the block, the same on every platform; reserving and releasing it are
// the platform's own (posix/, win32/).

#include "platform/zeroed_memory.h"

#include <utility>

namespace sysproof::platform {

ZeroedMemory::~ZeroedMemory() {
    release();
}

ZeroedMemory::ZeroedMemory(ZeroedMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroedMemory& ZeroedMemory::operator=(ZeroedMemory&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace sysproof::platform
