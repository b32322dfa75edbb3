#pragma once

// Writes a file whole or not at all: everything goes to a temporary file beside the
// target, which replaces the target only when all of it has been written. A failure at
// any point removes the temporary file, so nothing half-written is ever left behind.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sysproof::platform {

class ReplacingFile {
  public:
    ReplacingFile() = default;
    ~ReplacingFile() { discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // On failure returns false and puts a short reason in plain words into `reason`.
    bool open(const std::string& path, std::string& reason);
    // Buffered; false once anything could not be written (the reason is kept).
    bool write(std::string_view bytes);
    // Flushes, closes and puts the file in place of the target.
    bool commit(std::string& reason);
    // Closes and removes the temporary file, if any.
    void discard();

  private:
    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    std::string failure_;
};

// Puts `from` in place of `to`, replacing it if it exists. Returns false on failure.
bool replaceFile(const std::string& from, const std::string& to);

}  // namespace sysproof::platform
