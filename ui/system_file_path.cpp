#include "ui/system_file_path.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace sysproof {

std::string absoluteSystemPath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    // The name is UTF-8: on Windows a narrow path would be read in the "ANSI" code page,
    // and "José" or "中" would name another file or none. On POSIX the bytes stay as
    // they are either way.
    try {
        std::error_code error;
        const std::filesystem::path absolute =
            std::filesystem::absolute(std::u8string(path.begin(), path.end()), error);
        if (error) {
            return path;
        }
        const std::u8string text = absolute.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::exception&) {
        return path;  // not a name the system can spell
    }
}

}  // namespace sysproof
