/*
 * Makes a uniquely named folder, fills it with files on request and deletes the whole tree on
 * destruction; making and writing throw on failure, while cleanup ignores errors.
 */
#include "tests/hardening/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace sysproof::hardening {

ScratchFolder::ScratchFolder() {
    std::string pattern = std::string(SYSPROOF_HARDENING_WORK_DIR) + "/scratch-XXXXXX";
    // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
    // the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    path_ = pattern;
    // Searchable by others: some children run as an unprivileged user.
    ::chmod(path_.c_str(), 0755);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Folders a test made unreadable must be opened up again before they can go.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Runs before the iterator advances, since advancing is what enters a folder: one of mode
        // 0000 is 0700 by then.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in the check below.
    stream.close();
    if (!stream) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}

}  // namespace sysproof::hardening
