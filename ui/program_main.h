#pragma once

// What both programs do from main(): reserve the store, then run the window or the
// headless check.

#include <cstdio>

#include "ui/store_reservation.h"

namespace sysproof {

template <class P>
int programMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    ReservedStore<P> reserved;
    if (!reserved.ok()) {
        std::fprintf(stderr, "%s\n", storeUnavailableMessage<P>().c_str());
        return exitStoreUnavailable;
    }
    std::printf("%s: store ready for %d lines\n", P::programName.data(),
                reserved.store->capacity());
    return 0;
}

}  // namespace sysproof
