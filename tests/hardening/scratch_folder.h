#pragma once

// A folder of this test process's own under the build tree, removed with everything in
// it at the end, so that parallel test processes never meet and nothing is left over.

#include <filesystem>
#include <string>
#include <string_view>

namespace sysproof::hardening {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` to `name` inside the folder and answers the file's full path.
    std::string write(const std::string& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace sysproof::hardening
