#pragma once

// A program's whole command line run in-process, as a user would type it: a small store
// instead of the game's, a clock in quarter-second steps, string streams for stdout and
// stderr; and a file's bytes as they were written.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/any_program.h"
#include "cli/command_line.h"
#include "core/system_store.h"
#include "tests/support/store_and_clock.h"

namespace sysproof::testing {

// What a command line ended with and printed.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    bool storeReserved = false;  // the built-in program asked for its store

    nlohmann::ordered_json json() const { return nlohmann::ordered_json::parse(out); }
};

// One of the built-in programs, P its game.
template <class P>
Outcome runProgram(const std::vector<std::string>& args, bool progressLine = false) {
    SmallStore<P> small;
    SteppingProcess process;
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = runCommandLine(
        gameOf<P>(), args,
        [&]() -> GameStore* {
            outcome.storeReserved = true;
            return &small.gameStore;
        },
        process, HeadlessStreams{out, err, progressLine});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// The program of every game; args begin with --game K/N.
inline Outcome runAnyProgram(const std::vector<std::string>& args) {
    SteppingProcess process;
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = runAnyCommandLine(args, process, HeadlessStreams{out, err, false});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Every byte of the file; empty when there is none.
inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace sysproof::testing
