#pragma once

// A file named on the command line, in the form the open-file dialog would have given:
// the full path. Only made absolute against the current directory; symbolic links
// are not followed, so the path reads as the user typed it.

#include <string>

namespace sysproof {

// path itself when it cannot be made absolute (the current directory is gone).
std::string absoluteSystemPath(const std::string& path);

}  // namespace sysproof
