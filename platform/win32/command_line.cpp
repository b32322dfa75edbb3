#include "platform/command_line.h"

#include "platform/win32/wide_text.h"

#include <shellapi.h>

namespace sysproof::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) {
        // Only when memory runs out; the narrow words are better than none.
        return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                        : std::vector<std::string>();
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(narrowed(words[i]));
    }
    LocalFree(words);
    return arguments;
}

}  // namespace sysproof::platform
