#pragma once

// What the desktop offers a program started from a menu: the user's documents folder,
// the default browser, and how paths are spelled.

#include <string>
#include <string_view>

namespace sysproof::platform {

// The characters that end a folder's name in a path: '\' and '/' on Windows, '/' elsewhere.
std::string_view pathSeparators();

// The user's documents folder, without a trailing separator; "" when there is none.
std::string documentsFolder();

// Hands the file at `path` (a full path) to the default browser. On failure returns
// false and puts a short reason in plain words into `reason`.
bool openInBrowser(const std::string& path, std::string& reason);

}  // namespace sysproof::platform
