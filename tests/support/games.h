#pragma once

// Every game of the tree, for the typed tests: each of them runs once per game.

#include <gtest/gtest.h>

#include "core/lottery_profile.h"

namespace sysproof::testing {

using Games = ::testing::Types<SYSPROOF_GAME_TYPES>;

}  // namespace sysproof::testing
