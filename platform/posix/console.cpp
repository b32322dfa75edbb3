#include "platform/console.h"

#include <signal.h>

namespace sysproof::platform {

// A POSIX program always inherits its parent's streams.
void attachParentConsole() {}

void showUtf8OnConsoles() {}

void keepWritesToClosedPipesFromEndingTheProgram() {
    ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace sysproof::platform
