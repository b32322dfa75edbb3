#include "ui/headless/check_arguments.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

#include "core/shown_name.h"
#include "ui/headless/wheel_arguments.h"

namespace sysproof {
namespace {

// The version of CMake's project(), set for this library by ui/CMakeLists.txt.
constexpr std::string_view programVersion = SYSPROOF_VERSION;

// Messages are built by appending only: GCC 12 warns falsely (-Wrestrict) on a literal
// put in front of a temporary string.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// A name or an argument as typed, but never a control byte raw on the terminal.
std::string quoted(std::string_view text) {
    return joined({"\"", shownName(text), "\""});
}

Invocation wrong(std::string problem) {
    Invocation invocation;
    invocation.kind = Invocation::Kind::Wrong;
    invocation.problem = std::move(problem);
    return invocation;
}

bool isOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// --help and --version answer whatever else the line holds, as users expect; only
// arguments before "--" count, since after it everything is a file name.
std::optional<Invocation::Kind> askedForInformation(const std::vector<std::string>& args) {
    bool version = false;
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            return Invocation::Kind::Help;
        }
        version = version || arg == "--version";
    }
    if (version) {
        return Invocation::Kind::Version;
    }
    return std::nullopt;
}

// The analysis started from a menu entry or a desktop action asks for its file in a
// dialog and answers in message boxes and the browser, so nothing else on the line would
// have a meaning.
std::optional<Invocation> askedForDialog(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--analyze-dialog") {
            if (args.size() != 1) {
                return wrong("--analyze-dialog asks for the file itself and takes nothing else");
            }
            Invocation invocation;
            invocation.kind = Invocation::Kind::AnalyzeDialog;
            return invocation;
        }
    }
    return std::nullopt;
}

// A whole number from low to high, written plainly.
std::optional<int> parseWholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::string notGiven(const std::optional<std::string>& value) {
    return value ? joined({", not ", quoted(*value)}) : "";
}

// What the options have said so far. Handlers return a problem, or nullopt.
struct ParsedLine {
    std::string mode;  // "--check", "--analyze" or ""
    CheckOptions run;
    AnalyzeOptions analyze;
    std::vector<std::string> files;
    DrawsOptions draws;
    std::string sharedOption;   // the first option that needs --check or --analyze
    std::string analyzeOption;  // the first option that needs --analyze
    int pickSize = maxPickSize;
};

using Problem = std::optional<std::string>;
using Value = std::optional<std::string>;

enum class Takes {
    Nothing,       // a flag
    NextArgument,  // the next argument, whatever it looks like
    Path,          // the next argument unless it looks like an option
};
enum class Needs { Nothing, Mode, Analyze };

struct OptionRule {
    std::string_view name;
    Takes takes;
    Needs needs;
    Problem (*apply)(ParsedLine& line, const Value& value);
};

Problem setMode(ParsedLine& line, std::string_view mode, const Value& file) {
    const bool check = mode == "--check";
    if (line.mode == mode) {
        return check ? "--check is given twice; a check reads one file"
                     : "--analyze is given twice; an analysis reads one file";
    }
    if (!line.mode.empty()) {
        return "--check and --analyze do not go together; give one of them";
    }
    if (!file || file->empty()) {
        return joined({mode, " needs the name of a system file"});
    }
    line.mode = mode;
    line.run.file = *file;
    return std::nullopt;
}

Problem outputPath(std::string_view name, const Value& path, std::string& target) {
    if (!path || path->empty()) {
        return joined({name, " needs the name of a file to write"});
    }
    target = *path;
    return std::nullopt;
}

// Flags are flags: a value given to one is a mistake worth naming.
Problem flagValue(std::string_view name, const Value& value) {
    if (value) {
        return joined({name, " takes no value, but was given ", quoted(*value)});
    }
    return std::nullopt;
}

constexpr OptionRule optionRules[] = {
    {"--check", Takes::Path, Needs::Nothing,
     [](ParsedLine& line, const Value& v) { return setMode(line, "--check", v); }},
    {"--analyze", Takes::Path, Needs::Nothing,
     [](ParsedLine& line, const Value& v) { return setMode(line, "--analyze", v); }},
    {"--json", Takes::Nothing, Needs::Mode,
     [](ParsedLine& line, const Value& v) {
         line.run.json = true;
         return flagValue("--json", v);
     }},
    {"--engine", Takes::NextArgument, Needs::Mode,
     [](ParsedLine& line, const Value& v) -> Problem {
         if (v == "reference" || v == "fast") {
             line.run.engine = v == "fast" ? EngineKind::Fast : EngineKind::Reference;
             return std::nullopt;
         }
         return joined({"--engine takes reference or fast", notGiven(v)});
     }},
    {"--threads", Takes::NextArgument, Needs::Mode,
     [](ParsedLine& line, const Value& v) -> Problem {
         const auto threads = v ? parseWholeNumber(*v, 0, maxCheckThreads) : std::nullopt;
         if (!threads) {
             return joined({"--threads takes a whole number from 0 (every core) to ",
                            std::to_string(maxCheckThreads), notGiven(v)});
         }
         line.run.threads = *threads;
         return std::nullopt;
     }},
    {"--holes-below", Takes::NextArgument, Needs::Analyze,
     [](ParsedLine& line, const Value& v) -> Problem {
         const auto level = v ? parseWholeNumber(*v, 1, line.pickSize) : std::nullopt;
         if (!level) {
             return joined({"--holes-below takes a whole number from 1 to ",
                            std::to_string(line.pickSize), notGiven(v)});
         }
         line.analyze.holesBelow = *level;
         return std::nullopt;
     }},
    {"--holes", Takes::Path, Needs::Analyze,
     [](ParsedLine& line, const Value& v) {
         return outputPath("--holes", v, line.analyze.holesPath);
     }},
    {"--report", Takes::Path, Needs::Analyze,
     [](ParsedLine& line, const Value& v) {
         return outputPath("--report", v, line.analyze.reportPath);
     }},
    {"--claim", Takes::NextArgument, Needs::Analyze,
     [](ParsedLine& line, const Value& v) -> Problem {
         const std::size_t slash = v ? v->find('/') : std::string::npos;
         const auto hits =
             slash != std::string::npos
                 ? parseWholeNumber(std::string_view(*v).substr(0, slash), 1, line.pickSize)
                 : std::nullopt;
         const auto drawn =
             slash != std::string::npos
                 ? parseWholeNumber(std::string_view(*v).substr(slash + 1), 1, line.pickSize)
                 : std::nullopt;
         if (!hits || !drawn || *hits > *drawn) {
             return joined(
                 {"--claim takes T/M, at least T numbers on one line whenever M drawn "
                  "numbers are among the wheel's, with T no more than M and M no more "
                  "than ",
                  std::to_string(line.pickSize), notGiven(v)});
         }
         line.analyze.claimHits = *hits;
         line.analyze.claimDrawn = *drawn;
         return std::nullopt;
     }},
    {"--field-stream", Takes::Nothing, Needs::Mode,
     [](ParsedLine& line, const Value& v) {
         line.run.readMode = ReadMode::fieldStream;
         return flagValue("--field-stream", v);
     }},
    {"--draws", Takes::Path, Needs::Nothing,
     [](ParsedLine& line, const Value& v) -> Problem {
         if (!v || v->empty()) {
             return "--draws needs the name of a file of draws";
         }
         line.draws.historyPath = *v;
         return std::nullopt;
     }},
    {"--draws-csv", Takes::Path, Needs::Nothing,
     [](ParsedLine& line, const Value& v) {
         return outputPath("--draws-csv", v, line.draws.csvPath);
     }},
    {"--all-numbers", Takes::Nothing, Needs::Analyze,
     [](ParsedLine& line, const Value& v) {
         line.analyze.allNumbers = true;
         return flagValue("--all-numbers", v);
     }},
};

const OptionRule* findRule(std::string_view name) {
    for (const OptionRule& rule : optionRules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// After every argument is read: what the line as a whole asks for.
Invocation conclude(ParsedLine& line) {
    Invocation invocation;
    if (!line.draws.csvPath.empty() && !line.draws.asked()) {
        return wrong("--draws-csv only goes with --draws HISTORY");
    }
    if (line.draws.asked() && line.mode == "--check") {
        return wrong(
            "--draws goes with --analyze FILE, or alone with the wheel's file: --draws HISTORY "
            "FILE");
    }
    if (line.draws.asked() && line.mode.empty()) {
        if (!line.analyzeOption.empty()) {
            return wrong(joined({line.analyzeOption, " only goes with --analyze FILE"}));
        }
        if (line.files.size() != 1 || line.files.front().empty()) {
            return wrong(
                line.files.empty()
                    ? "--draws HISTORY needs the wheel's file too: --draws HISTORY FILE"
                    : joined({"--draws HISTORY reads one wheel, but both ", quoted(line.files[0]),
                              " and ", quoted(line.files[1]), " were given"}));
        }
        invocation.kind = Invocation::Kind::Draws;
        invocation.check = std::move(line.run);
        invocation.check.file = line.files.front();
        invocation.draws = std::move(line.draws);
        return invocation;
    }
    if (!line.mode.empty()) {
        const bool check = line.mode == "--check";
        if (!line.files.empty()) {
            return wrong(joined({line.mode, " reads one file, but ", quoted(line.files.front()),
                                 " was given too"}));
        }
        if (check && !line.analyzeOption.empty()) {
            return wrong(joined({line.analyzeOption, " only goes with --analyze FILE"}));
        }
        if (check) {
            invocation.kind = Invocation::Kind::Check;
            invocation.check = std::move(line.run);
        } else {
            invocation.kind = Invocation::Kind::Analyze;
            invocation.analyze = std::move(line.analyze);
            invocation.analyze.run = std::move(line.run);
            invocation.analyze.draws = std::move(line.draws);
        }
        return invocation;
    }
    if (!line.analyzeOption.empty()) {
        return wrong(joined({line.analyzeOption, " only goes with --analyze FILE"}));
    }
    if (!line.sharedOption.empty()) {
        return wrong(joined({line.sharedOption, " only goes with --check FILE or --analyze FILE"}));
    }
    if (line.files.size() > 1) {
        return wrong(joined({"the window reads one file, but both ", quoted(line.files[0]), " and ",
                             quoted(line.files[1]), " were given"}));
    }
    if (line.files.size() == 1 && line.files.front().empty()) {
        return wrong("the file name is empty");
    }
    invocation.kind = Invocation::Kind::Window;
    invocation.initialFile = line.files.empty() ? std::string() : line.files.front();
    return invocation;
}

}  // namespace

Invocation parseArguments(const std::vector<std::string>& args, int pickSize) {
    if (const auto information = askedForInformation(args)) {
        Invocation invocation;
        invocation.kind = *information;
        return invocation;
    }
    if (auto dialog = askedForDialog(args)) {
        return *dialog;
    }

    ParsedLine line;
    line.pickSize = pickSize;
    bool onlyFiles = false;
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || !isOption(arg)) {
            line.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        std::string name = arg;
        Value value;
        if (const std::size_t equals = arg.find('=');
            arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const OptionRule* rule = findRule(name);
        if (rule == nullptr) {
            return wrong(joined({"there is no option ", quoted(arg)}));
        }
        // A path is not taken when it looks like an option: "--check --json" lacks its
        // file rather than naming "--json" (a file "-x" is still "--check=-x" or
        // "--check ./-x").
        if (!value && rule->takes != Takes::Nothing && i + 1 < args.size() &&
            !(rule->takes == Takes::Path && isOption(args[i + 1]))) {
            value = args[++i];
        }
        if (const Problem problem = rule->apply(line, value)) {
            return wrong(*problem);
        }
        // The second of two would silently win over the first (--holes a --holes b
        // writes only b); the modes say why in their own words, above.
        if (std::find(given.begin(), given.end(), rule->name) != given.end()) {
            return wrong(joined({rule->name, " is given twice; give it once"}));
        }
        given.push_back(rule->name);
        std::string& first = rule->needs == Needs::Analyze ? line.analyzeOption : line.sharedOption;
        if (rule->needs != Needs::Nothing && first.empty()) {
            first = name;
        }
    }
    return conclude(line);
}

std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem) {
    return joined({programName, ": ", problem, " (see ", programName, " --help)."});
}

std::string usageText(std::string_view programName, std::string_view gameLabel) {
    // Continuation lines start under FILE.
    const std::string indent(programName.size() + 11, ' ');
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
        indent,
        "[--draws HISTORY [--draws-csv OUT.csv]]\n",
        "       ",
        programName,
        " --draws HISTORY FILE [--json] [--draws-csv OUT.csv]\n",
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
        "With --analyze, or alone with the wheel's FILE:\n",
        "  --draws HISTORY   what the wheel won in each draw HISTORY lists, one a line:\n",
        "                    its draw number or date if it has one (2024-05-17,\n",
        "                    17/05/2024, 17.05.2024), then the drawn numbers\n",
        "  --draws-csv OUT   write one row per draw to OUT, for a spreadsheet\n",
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

std::string_view versionNumber() {
    return programVersion;
}

std::string versionText(std::string_view programName, std::string_view gameLabel) {
    return joined({programName, " ", programVersion, " (", gameLabel, " lottery)\n"});
}

}  // namespace sysproof
