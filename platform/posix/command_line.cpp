#include "platform/command_line.h"

namespace sysproof::platform {

// The bytes as the shell passed them: a name is whatever bytes the file system holds.
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    if (argc <= 1 || argv == nullptr) {
        return {};
    }
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace sysproof::platform
