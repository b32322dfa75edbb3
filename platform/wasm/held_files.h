#pragma once

// In the browser there is no file system to open: the page hands over the bytes of the
// file a player chose, dropped or pasted, the reader opens them here by name, and what
// the programs write (a wheel made) is held here too, for the page to take.

#include <memory>
#include <string>

namespace sysproof::platform {

// Holds `bytes` as the file `name`, replacing a file of that name.
void holdFile(const std::string& name, std::string bytes);
// Lets go of the file `name`; the memory goes back to the page.
void releaseFile(const std::string& name);
// The file `name`, or null when none is held by that name. Shared, so that a file let
// go of while it is read stays whole for its reader.
std::shared_ptr<const std::string> heldFile(const std::string& name);

}  // namespace sysproof::platform
