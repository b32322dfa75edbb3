#pragma once

// What a command line asks a program for, once every word of it is read: the mode and
// the options of that mode, or the sentence that says what is wrong with it. The option
// table (option_table.h) makes one from the words; the runs take the options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/any_game.h"
#include "core/prize_tiers.h"
#include "core/read_mode.h"
#include "session/wheel_record.h"
#include "verify/engine_options.h"
#include "wheel/wheel_search.h"

namespace sysproof {

// Largest --threads a user may ask for; far beyond any machine, small enough that a
// typing slip cannot make the engine start a million threads.
inline constexpr int maxCheckThreads = 1024;

struct CheckOptions {
    std::string file;  // as typed; made absolute when it is read
    bool json = false;
    bool csv = false;  // --check --csv
    EngineKind engine = EngineKind::Fast;
    int threads = 0;                        // 0: every core
    ReadMode readMode = ReadMode::byLines;  // --field-stream: records counted across lines
};

// --draws HISTORY: what the wheel would have won in the draws a file lists.
struct DrawsOptions {
    std::string historyPath;  // "": no draws
    std::string csvPath;      // --draws-csv OUT: one row per draw; "": none

    bool asked() const { return !historyPath.empty(); }
};

// --claim k+b/i+j of a game with prize tiers: at least the tier k+b on one line whenever
// i main numbers and j extras are drawn among the wheel's.
struct TierClaimAsked {
    PrizeTier tier;
    int mainDrawn = 0;    // i
    int extrasDrawn = 0;  // j
};

struct AnalyzeOptions {
    CheckOptions run;         // the file, --json, --engine and --threads
    int holesBelow = 0;       // G; 0: the profile's prizeFloor
    std::string holesPath;    // "": no holes file
    bool allNumbers = false;  // 1..highestNumber instead of the numbers the lines use
    std::string reportPath;   // "": no HTML report
    int claimHits = 0;        // --claim T/M: T, or 0 without a claim
    int claimDrawn = 0;       // M
    std::optional<TierClaimAsked> claimTier;  // --claim k+b/i+j instead
    DrawsOptions draws;
};

// --fill, --trim and --build: what the run is asked to do, and how it answers.
struct WheelOptions : WheelRequest {
    bool json = false;
};

struct Invocation {
    enum class Kind { Window, Check, Analyze, Draws, AnalyzeDialog, Wheel, Help, Version, Wrong };

    Kind kind = Kind::Window;
    std::string initialFile;  // Window: a file to read at once, or ""
    CheckOptions check;       // Check
    AnalyzeOptions analyze;   // Analyze
    // Draws: the wheel's file, --json and --field-stream in check, the history in draws.
    DrawsOptions draws;
    WheelOptions wheel;   // Wheel: --fill, --trim or --build
    std::string problem;  // Wrong: what is wrong, as a clause without a final stop
};

// sysproof-any's: the invocation, and for a run the game of --game with its rules.
struct AnyInvocation {
    // A run with the game's rules; Help, Version or Wrong without them.
    Invocation invocation;
    AnyGameChoice rules;
};

}  // namespace sysproof
