#pragma once

// The game of the program whose resources this test binary carries: each window test
// binary is built once per game, with that program's resource script.

#include <string>

#include "core/lottery_profile.h"
#include "ui/layout.h"

namespace sysproof::wintest {

#if defined(SYSPROOF_TEST_GAME_6OF60)
using Game = Lotto6of60;
#else
using Game = Lotto7of39;
#endif

inline const WindowLayout& gameLayout() {
    return mainWindowLayout<Game>();
}

}  // namespace sysproof::wintest
