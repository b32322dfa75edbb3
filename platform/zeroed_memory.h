#pragma once

// One large block of zero-filled memory taken straight from the operating system, so
// that pages nobody has written cost nothing (a store of every line of a game can
// take more than a gigabyte, most of it never touched).

#include <cstddef>

namespace sysproof::platform {

class ZeroedMemory {
  public:
    ZeroedMemory() = default;
    ~ZeroedMemory();
    ZeroedMemory(ZeroedMemory&& other) noexcept;
    ZeroedMemory& operator=(ZeroedMemory&& other) noexcept;
    ZeroedMemory(const ZeroedMemory&) = delete;
    ZeroedMemory& operator=(const ZeroedMemory&) = delete;

    // An empty object (data() == nullptr) when the block cannot be had.
    static ZeroedMemory reserve(std::size_t bytes);

    void* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void release();
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace sysproof::platform
