#include "platform/zeroed_memory.h"

#include "platform/win32/windows_header.h"

namespace sysproof::platform {

ZeroedMemory ZeroedMemory::reserve(std::size_t bytes) {
    ZeroedMemory block;
    if (bytes == 0) {
        return block;
    }
    // Committed pages are zero and take physical memory only when first touched.
    void* data = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (data == nullptr) {
        return block;
    }
    block.data_ = data;
    block.size_ = bytes;
    return block;
}

void ZeroedMemory::release() {
    if (data_ != nullptr) {
        VirtualFree(data_, 0, MEM_RELEASE);
        data_ = nullptr;
        size_ = 0;
    }
}

}  // namespace sysproof::platform
