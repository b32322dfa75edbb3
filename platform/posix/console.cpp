#include "platform/console.h"

namespace sysproof::platform {

// A POSIX program always inherits its parent's streams.
void attachParentConsole() {}

}  // namespace sysproof::platform
