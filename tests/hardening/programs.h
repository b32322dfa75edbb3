#pragma once

// The real programs as this build made them, and the example systems they read.

#include <string>

namespace sysproof::hardening {

inline const std::string sevenOfThirtyNineProgram = SYSPROOF_PROGRAM_7OF39;
inline const std::string sixOfSixtyProgram = SYSPROOF_PROGRAM_6OF60;
inline const std::string anyGameProgram = SYSPROOF_PROGRAM_ANY;

inline std::string exampleFile(const std::string& name) {
    return std::string(SYSPROOF_EXAMPLES_DIR) + "/" + name;
}

// Under the address sanitizer a program reserves terabytes of shadow address space and
// runs several times slower; some of these tests mean nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizerBuild = true;
#else
inline constexpr bool addressSanitizerBuild = false;
#endif

}  // namespace sysproof::hardening
