#pragma once

// Whether a person is watching: a progress line rewritten in place only makes sense on
// a terminal, never in a file or a pipe that a script reads.

namespace sysproof::platform {

bool standardErrorIsTerminal();

}  // namespace sysproof::platform
