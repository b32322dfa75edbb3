#pragma once

// The words the program was started with, after its own name, each as UTF-8: on Windows
// read again from the wide command line, since main()'s argv holds them in the system's
// "ANSI" code page, where a name such as "José" or "中" may have no spelling at all.

#include <string>
#include <vector>

namespace sysproof::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace sysproof::platform
