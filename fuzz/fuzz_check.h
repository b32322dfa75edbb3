#pragma once

// A broken property must stop the fuzzer with the input that broke it: say what was
// wrong, then abort, and libFuzzer keeps the input as a crash artifact.

#include <cstdio>
#include <cstdlib>

namespace sysproof::fuzz {

[[noreturn]] inline void propertyBroken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "property broken at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace sysproof::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::sysproof::fuzz::propertyBroken(#condition, __FILE__, __LINE__))
