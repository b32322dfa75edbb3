#pragma once

// In the browser there is no file system to open: the page hands over the bytes of the
// file a player chose, dropped or pasted, and the reader opens them here by name.

#include <string>

namespace sysproof::platform {

// Holds `bytes` as the file `name`, replacing a file of that name.
void holdFile(const std::string& name, std::string bytes);
// Lets go of the file `name`; the memory goes back to the page.
void releaseFile(const std::string& name);

}  // namespace sysproof::platform
