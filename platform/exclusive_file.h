#pragma once

// Opens an existing regular file for reading only, and keeps writers away from it
// meanwhile (other readers may share it); reads it front to back.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sysproof::platform {

class ExclusiveFile {
  public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Never creates a file, never blocks on a pipe or device. On failure returns false
    // and puts a short reason in plain words into `reason` ("no such file", ...).
    bool open(const std::string& path, std::string& reason);
    // Up to capacity bytes; 0 at the end of the file and also on a read error, which
    // readFailure() then names.
    std::size_t read(std::uint8_t* buffer, std::size_t capacity);
    // Why a read failed, in plain words; "" while none has.
    const std::string& readFailure() const { return readFailure_; }
    void close();
    bool isOpen() const { return handle_ != invalidHandle; }

  private:
    static constexpr std::intptr_t invalidHandle = -1;
    std::intptr_t handle_ = invalidHandle;
    std::string readFailure_;
};

}  // namespace sysproof::platform
