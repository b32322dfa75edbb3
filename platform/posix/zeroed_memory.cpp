#include "platform/zeroed_memory.h"

#include <sys/mman.h>

namespace sysproof::platform {

ZeroedMemory ZeroedMemory::reserve(std::size_t bytes) {
    ZeroedMemory block;
    if (bytes == 0) {
        return block;
    }
    // Anonymous pages are zero until first written; NORESERVE keeps an idle store
    // from counting against overcommit limits.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (data == MAP_FAILED) {
        return block;
    }
    block.data_ = data;
    block.size_ = bytes;
    return block;
}

void ZeroedMemory::release() {
    if (data_ != nullptr) {
        munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }
}

}  // namespace sysproof::platform
