/*
 * Turns arguments into an Invocation and composes the texts a program answers with: usage, version
 * and the complaint about wrong arguments. Parsing is left to parseCommandLine, from whose result
 * only the invocation is kept. The texts take the program name and game label as parameters, so
 * that programs share one wording, and a single helper appends their pieces in order. Nothing is
 * printed here; the caller picks the stream and the exit status.
 */
#include "ui/headless/check_arguments.h"

#include <initializer_list>

#include "ui/headless/option_table.h"
#include "ui/headless/wheel_arguments.h"

namespace sysproof {
namespace {

// The version of CMake's project(), set for this library by ui/CMakeLists.txt.
constexpr std::string_view programVersion = SYSPROOF_VERSION;

// Messages are built by appending only: GCC 12 warns falsely (-Wrestrict) on a literal
// put in front of a temporary string.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The pieces are only views, so their characters are copied into a string that owns them and
    // outlives their sources. An empty piece adds nothing.
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

}  // namespace

// A caller that knows its game passes that game's pick size, as runCommandLine does with
// P::pickSize; without one the header's maxPickSize is the bound.
Invocation parseArguments(const std::vector<std::string>& args, int pickSize) {
    return parseCommandLine(args, Program::builtIn, pickSize).invocation;
}

// The problem must be a clause without a final stop, because the hint and the stop follow it: "bad
// value" for a program named p gives "p: bad value (see p --help).". No newline is added; callers
// write their own.
std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem) {
    return joined({programName, ": ", problem, " (see ", programName, " --help)."});
}

// The 11 added to the name's length is the length of " --analyze ", and the 7 spaces put before
// each indent match "Usage: ". An 8-character name gives an indent of 19, so continuation lines
// start after 26 characters, just where FILE starts in the --analyze line.
std::string usageText(std::string_view programName, std::string_view gameLabel) {
    // Continuation lines start under FILE.
    const std::string indent(programName.size() + 11, ' ');
    // The list holds views into indent and into temporaries of this expression. That holds because
    // joined copies them all before the full expression ends.
    return joined({
        "Usage: ",
        programName,
        " [FILE]\n",
        "       ",
        programName,
        " --check FILE [--json] [--engine reference|fast] [--threads N]\n",
        "       ",
        programName,
        " --analyze FILE [--json] [--holes-below G] [--holes OUT.csv]\n",
        "       ",
        indent,
        "[--all-numbers] [--report OUT.html] [--claim T/M]\n",
        "       ",
        indent,
        "[--engine reference|fast] [--threads N]\n",
        "       ",
        programName,
        " --analyze-dialog\n",
        "       ",
        programName,
        " --fill T/M FILE | --trim T/M FILE | --build T/M --numbers LIST\n",
        "       ",
        indent,
        "--out NEW.txt [--seconds S] [--seed X] [--json]\n",
        "\n",
        "Checks an abbreviated system (a wheel) for the ",
        gameLabel,
        " lottery: a text file\n",
        "of combinations, one per line, each with or without its combination number.\n",
        "\n",
        "Without --check, --analyze, --fill, --trim or --build the window opens; given\n",
        "FILE, it reads FILE at once.\n",
        "\n",
        "  --check FILE      read FILE and test it as the window's buttons would, without\n",
        "                    a window, and print what the window would show\n",
        "  --analyze FILE    read FILE and go through every set of drawn numbers with no\n",
        "                    stop: the guarantee, the odds of each prize in a real draw,\n",
        "                    every hole (a set no line meets in G of its numbers) and the\n",
        "                    numbers' spread\n",
        "  --analyze-dialog  ask for a system file in a dialog, write its analysis page\n",
        "                    beside it (or in the documents folder) and open the page in\n",
        "                    the browser; every problem is told in a message box\n",
        "\n",
        "With --check or --analyze:\n",
        "  --json            print it as one JSON object\n",
        "  --engine KIND     fast (the default) or reference, the literal algorithm\n",
        "  --threads N       threads of the fast engine; 0 (the default) uses every core\n",
        "  --field-stream    read FILE as a stream of fields, each record a combination\n",
        "                    number and its numbers counted across the lines, as files\n",
        "                    were once read; without it every line is read on its own\n",
        "\n",
        "With --analyze only:\n",
        "  --holes-below G   a set whose best line holds fewer than G of its numbers is a\n",
        "                    hole; G defaults to the lowest winning hit count\n",
        "  --holes OUT.csv   write every hole to OUT.csv, one per row, for a spreadsheet\n",
        "  --all-numbers     go through every number from 1 to the highest, not only the\n",
        "                    numbers the lines use\n",
        "  --report OUT.html write the report with its charts as one web page\n",
        "  --claim T/M       judge one claim, \"T if M\": at least T numbers on one line\n",
        "                    whenever M drawn numbers are among the wheel's; the verdict\n",
        "                    comes first, and the exit status is 1 when it fails\n",
        "\n",
        wheelUsageText(programName),
        "  --help, -h        show this text\n",
        "  --version         show the version\n",
        "\n",
        "Exit status of --check and --analyze: 0 when it ran (and a claim holds), 1 when\n",
        "the file held no valid line or a claim fails, 2 when the file cannot be read, an\n",
        "output file is refused or cannot be made or the arguments are wrong, 3 when the\n",
        "memory for the system cannot be had, 4 when the answer or an output file cannot\n",
        "be written whole.\n",
    });
}

// The view points at text with static storage, so a caller may keep it.
std::string_view versionNumber() {
    return programVersion;
}

// Unlike wrongArgumentsMessage, this ends its own line. The word "lottery" is added here, so a
// label of "any K/N" reads "(any K/N lottery)".
std::string versionText(std::string_view programName, std::string_view gameLabel) {
    return joined({programName, " ", programVersion, " (", gameLabel, " lottery)\n"});
}

}  // namespace sysproof
