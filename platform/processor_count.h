#pragma once

// How many processors this process may run on: "every core" means these. A machine
// may have more, but a container, a job slot or `taskset` can hold the process to a
// few of them, and a thread beyond those only waits its turn.

namespace sysproof::platform {

// At least 1. POSIX: the processors of the affinity mask, as `nproc` counts them;
// Windows: the bits of the process's affinity mask.
int usableProcessorCount();

}  // namespace sysproof::platform
