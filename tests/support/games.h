#pragma once

// Every game of the tree, for the typed tests: each of them runs once per game.

#include <gtest/gtest.h>

#include "core/lottery_profile.h"

namespace sysproof::testing {

using Games = ::testing::Types<Lotto7of39, Lotto6of60>;

}  // namespace sysproof::testing
