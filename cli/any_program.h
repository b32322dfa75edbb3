#pragma once

// What `sysproof-any` does from main(): the game from --game (with --prize-floor,
// --passes and --prizes), then --check, --analyze, --draws, --fill, --trim or --build
// for it, on the console only. Here the game is chosen at run time: the rules make the
// Game every face renders, the session and the analysis store that grow with the file,
// and the engine that serves the rules.

#include <string>
#include <vector>

#include "cli/check_run.h"
#include "platform/process_port.h"

namespace sysproof {

// args are the arguments after the program's name; the answer is the exit status.
int runAnyCommandLine(const std::vector<std::string>& args, ProcessPort& process,
                      HeadlessStreams streams);

}  // namespace sysproof
