#pragma once

// What the command line of `sysproof-any` asks for: the game (--game K/N, with
// --prize-floor F, --passes a,b,c and --prizes TIERS), then --check, --analyze, --draws,
// --fill, --trim or --build with every option the built-in programs take, read by the
// same option table (option_table.h); --help lists them all. The program has no window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_arguments.h"
#include "cli/invocation.h"
#include "core/any_game.h"

namespace sysproof {

AnyInvocation parseAnyArguments(const std::vector<std::string>& args);

// "K/N" as the limits allow it, or nullopt.
std::optional<AnyGameChoice> parseGame(std::string_view text);

std::string anyUsageText();

}  // namespace sysproof
