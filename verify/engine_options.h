#pragma once

// How a run asks for its coverage passes: which engine and how many threads. Kept
// apart from the engines so that code which only chooses one (the command line, the
// controller) does not compile them.

#include "verify/pass_progress.h"

namespace sysproof {

enum class EngineKind { Reference, Fast };

struct EngineOptions {
    EngineKind kind = EngineKind::Fast;
    int threads = 0;  // 0: every core
    PassProgress* progress = nullptr;
};

}  // namespace sysproof
