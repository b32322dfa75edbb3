/*
 * Turns a relative path into a full one through the error_code overload, so a failed lookup
 * returns the input instead of throwing.
 */
#include "ui/system_file_path.h"

#include <filesystem>
#include <system_error>

namespace sysproof {

std::string absoluteSystemPath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path;
    }
    return absolute.string();
}

}  // namespace sysproof
