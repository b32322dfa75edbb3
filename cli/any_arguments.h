#pragma once

// What the command line of `sysproof-any` asks for: the game (--game K/N, with
// --prize-floor F and --passes a,b,c), then --check, --analyze, --fill, --trim or
// --build with every option the built-in programs take, read by the same option table
// (option_table.h). The program has no window.
//   sysproof-any --game K/N --check FILE [--json] [--passes a,b,c] [--prize-floor F]
//                [--engine reference|fast] [--threads N]
//   sysproof-any --game K/N --analyze FILE [every option of --analyze]
//                [--passes a,b,c] [--prize-floor F]
//   sysproof-any --game K/N --fill T/M FILE | --trim T/M FILE | --build T/M ...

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
