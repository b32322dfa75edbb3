#pragma once

// Every option of the three programs' command lines, once: its name, the value it
// takes, the modes it goes with, which programs have it, its default and its help line.
// Every command line is read through it (parseCommandLine), so that the same mistake
// gets the same sentence in every mode of every program, and the help is written from it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"
#include "core/any_game.h"

namespace sysproof {

// What one command line asks a program to do.
// draws: --draws HISTORY FILE, the draws alone (beside --analyze, --draws is no mode).
enum class Mode { window, check, analyze, draws, dialog, fill, trim, build };

class ModeSet {
  public:
    constexpr ModeSet() = default;
    constexpr ModeSet(std::initializer_list<Mode> modes) {
        for (const Mode mode : modes) {
            bits_ |= bit(mode);
        }
    }
    constexpr bool has(Mode mode) const { return (bits_ & bit(mode)) != 0; }

  private:
    static constexpr unsigned bit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
    unsigned bits_ = 0;
};

// The built-in programs (sysproof, sysproof6), each of its game, or sysproof-any.
enum class Program { builtIn, anyGame };

enum class Takes {
    nothing,       // a flag
    nextArgument,  // the next argument, whatever it looks like
    path,          // the next argument unless it looks like an option
};

using Problem = std::optional<std::string>;  // what is wrong, or nullopt
using Value = std::optional<std::string>;    // the value as typed, or nullopt when none

// What the options of a line have said so far; each row writes its value here.
struct OptionValues {
    int pickSize = 0;  // bounds --holes-below and --claim: the game's, or --game's K
    CheckOptions run;  // --check and --analyze
    AnalyzeOptions analyze;
    DrawsOptions draws;
    WheelOptions wheel;
    bool numbersGiven = false;
    std::optional<AnyGameChoice> rules;  // sysproof-any: --game, --prize-floor, --passes
};

// Each row names only what is its own (designated fields); the rest keeps these values.
struct OptionRow {
    std::string_view name;               // "--threads"
    std::string_view alias = "";         // "-h", or ""
    Takes takes = Takes::nothing;        // a flag unless it says otherwise
    std::string_view valueName = "";     // "N", "FILE", "T/M" in the help; "" for a flag
    std::optional<Mode> starts = {};     // the mode this option asks for, if it asks for one
    ModeSet modes = {};                  // the modes it goes with
    std::optional<Program> only = {};    // the one program that has it, or nullopt: all three
    bool gameRule = false;               // one of sysproof-any's rules of the game, read first
    ModeSet required = {};               // the modes that cannot go without it
    std::string_view whenMissing = "";   // what is wrong when such a mode lacks it
    std::string_view defaultValue = "";  // as the help names it; "" when it has none
    std::string_view help = "";          // the help line
    Problem (*apply)(OptionValues& values,
                     const Value& value) = nullptr;  // nullptr: answered first
};

std::span<const OptionRow> optionTable();

// The row named name (or its alias) among the options of program, or nullptr.
const OptionRow* findOption(std::string_view name, Program program);

// A mode as its usage starts: "--check FILE", "--fill T/M FILE", "FILE" for the window.
std::string_view modeUsage(Mode mode);

// args are the arguments after the program name. "--" ends the options, so that a file
// whose name begins with '-' can still be named; "--name=value" equals "--name value".
// pickSize bounds --holes-below and --claim where no --game gives it.
AnyInvocation parseCommandLine(const std::vector<std::string>& args, Program program, int pickSize);

}  // namespace sysproof
