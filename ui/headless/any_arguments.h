#pragma once

// What the command line of `sysproof-any` asks for: the game (--game K/N, with
// --prize-floor F and --passes a,b,c), then --check or --analyze with every option the
// built-in programs take, parsed by their own rules. The program has no window.
//   sysproof-any --game K/N --check FILE [--json] [--passes a,b,c] [--prize-floor F]
//                [--engine reference|fast] [--threads N]
//   sysproof-any --game K/N --analyze FILE [every option of --analyze]
//                [--passes a,b,c] [--prize-floor F]

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/any_game.h"
#include "ui/headless/check_arguments.h"

namespace sysproof {

struct AnyInvocation {
    // Check or Analyze with the game's rules; Help, Version or Wrong without them.
    Invocation invocation;
    AnyGameChoice rules;
};

AnyInvocation parseAnyArguments(const std::vector<std::string>& args);

// "K/N" as the limits allow it, or nullopt.
std::optional<AnyGameChoice> parseGame(std::string_view text);

std::string anyUsageText();

}  // namespace sysproof
