#pragma once

// The build-time description of one lottery game. Everything that depends on the
// game reads one of these fields; nothing names the numbers directly. The games are
// those of games.ini, which the build writes out as core/game_list.h.

#include "core/game_list.h"
#include "core/profile_checks.h"

namespace sysproof {
#define SYSPROOF_CHECK_PROFILE(P) static_assert(profile_checks::checkProfile<P>());
SYSPROOF_FOR_EACH_GAME(SYSPROOF_CHECK_PROFILE)
#undef SYSPROOF_CHECK_PROFILE
}  // namespace sysproof
