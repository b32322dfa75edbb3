#pragma once

// The game of the program whose resources this test binary carries: each window test
// binary is built once per game, with that program's resource script.

#include <string>

#include "core/lottery_profile.h"
#include "ui/layout.h"

namespace sysproof::wintest {

// SYSPROOF_TEST_GAME names the profile, set by tests/win32/CMakeLists.txt.
using Game = SYSPROOF_TEST_GAME;

inline const WindowLayout& gameLayout() {
    return mainWindowLayout<Game>();
}

}  // namespace sysproof::wintest
