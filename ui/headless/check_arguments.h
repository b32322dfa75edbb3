#pragma once

// What a command line asks a program for. Both programs take the same arguments:
//   (nothing)        the window
//   FILE             the window, reading FILE as if it had been chosen
//   --check FILE [--json] [--engine reference|fast] [--threads N] [--field-stream]
//   --analyze FILE [--json] [--holes-below G] [--holes OUT.csv] [--all-numbers]
//                  [--report OUT.html] [--claim T/M] [--engine reference|fast] [--threads N]
//   --analyze-dialog the analysis of a file chosen in a dialog, shown in the browser
//   --help, --version

#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_profile.h"
#include "core/read_mode.h"
#include "verify/engine_options.h"

namespace sysproof {

// Largest --threads a user may ask for; far beyond any machine, small enough that a
// typing slip cannot make the engine start a million threads.
inline constexpr int maxCheckThreads = 1024;

struct CheckOptions {
    std::string file;  // as typed; made absolute when it is read
    bool json = false;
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

struct AnalyzeOptions {
    CheckOptions run;         // the file, --json, --engine and --threads
    int holesBelow = 0;       // G; 0: the profile's prizeFloor
    std::string holesPath;    // "": no holes file
    bool allNumbers = false;  // 1..highestNumber instead of the numbers the lines use
    std::string reportPath;   // "": no HTML report
    int claimHits = 0;        // --claim T/M: T, or 0 without a claim
    int claimDrawn = 0;       // M
    DrawsOptions draws;
};

struct Invocation {
    enum class Kind { Window, Check, Analyze, Draws, AnalyzeDialog, Help, Version, Wrong };

    Kind kind = Kind::Window;
    std::string initialFile;  // Window: a file to read at once, or ""
    CheckOptions check;       // Check
    AnalyzeOptions analyze;   // Analyze
    // Draws: the wheel's file, --json and --field-stream in check, the history in draws.
    DrawsOptions draws;
    std::string problem;  // Wrong: what is wrong, as a clause without a final stop
};

// args are the arguments after the program name. "--" ends the options, so that a file
// whose name begins with '-' can still be named; "--name=value" equals "--name value".
// pickSize bounds --holes-below.
Invocation parseArguments(const std::vector<std::string>& args, int pickSize = maxPickSize);

// The full sentence for a wrong command line, naming the program and its --help.
std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem);

std::string usageText(std::string_view programName, std::string_view gameLabel);
std::string versionText(std::string_view programName, std::string_view gameLabel);
// The version alone, "1.2.0".
std::string_view versionNumber();

}  // namespace sysproof
