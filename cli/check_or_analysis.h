#pragma once

// The run a command line asks for (the check, the analysis, the draws, or --fill, --trim
// or --build), over its game's store: what every program's command line runs once it knows
// its game and has answered whatever needs no system.

#include "cli/check_arguments.h"
#include "cli/check_run.h"
#include "platform/process_port.h"
#include "session/game_store.h"

namespace sysproof {

// invocation asks for --check, --analyze, --draws or a wheel command; extras: what the check's
// JSON adds to the record (the window's labels, or the game's rules where no window is).
// Anything else is no run: it is refused, never taken for a check.
int runCheckOrAnalysis(const Invocation& invocation, GameStore& store, ProcessPort& process,
                       HeadlessStreams streams, CheckJsonExtras extras);

}  // namespace sysproof
