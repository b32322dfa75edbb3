#include "platform/terminal.h"

#include <io.h>
#include <stdio.h>

namespace sysproof::platform {

// A window program started without a console has no valid stderr; _fileno then gives
// a negative number, which is no terminal either.
bool standardErrorIsTerminal() {
    const int descriptor = _fileno(stderr);
    return descriptor >= 0 && _isatty(descriptor) != 0;
}

}  // namespace sysproof::platform
