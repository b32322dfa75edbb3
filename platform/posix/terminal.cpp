/*
 * Asks isatty about standard error; a failed query counts as no.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace sysproof::platform {

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

}  // namespace sysproof::platform
