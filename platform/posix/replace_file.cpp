/*
 * Renames over the target, which POSIX replaces atomically within one file system.
 */
#include <cstdio>

#include "platform/replacing_file.h"

namespace sysproof::platform {

bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace sysproof::platform
