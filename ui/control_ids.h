#pragma once

// Identifiers of the main window's controls that the logic below the window writes.

namespace sysproof::control {

inline constexpr int highestNumber = 1011;
inline constexpr int lineCount = 1025;
inline constexpr int readFile = 1026;
inline constexpr int filePath = 1027;
inline constexpr int testData = 1028;
inline constexpr int theEnd = 1044;
inline constexpr int estimate = 1084;

}  // namespace sysproof::control
