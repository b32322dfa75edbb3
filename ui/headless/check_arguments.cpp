#include "ui/headless/check_arguments.h"

#include <charconv>
#include <initializer_list>
#include <optional>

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

std::string quoted(std::string_view text) {
    return joined({"\"", text, "\""});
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

std::optional<int> parseThreads(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 0 ||
        value > maxCheckThreads) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Invocation parseArguments(const std::vector<std::string>& args) {
    if (const auto information = askedForInformation(args)) {
        Invocation invocation;
        invocation.kind = *information;
        return invocation;
    }

    CheckOptions check;
    bool sawCheck = false;
    std::string checkOnlyOption;  // the first option that makes sense only with --check
    std::vector<std::string> files;
    bool onlyFiles = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || !isOption(arg)) {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const std::size_t equals = arg.find('=');
            arg.rfind("--", 0) == 0 && equals != 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // An option that needs a value takes the next argument. A file is not taken
        // when it looks like an option: "--check --json" lacks its file rather than
        // naming "--json" (a file "-x" is still "--check=-x" or "--check ./-x").
        const auto takeValue = [&](bool refuseOption) -> std::optional<std::string> {
            if (value) {
                return value;
            }
            if (i + 1 < args.size() && !(refuseOption && isOption(args[i + 1]))) {
                return args[++i];
            }
            return std::nullopt;
        };

        if (name == "--check") {
            if (sawCheck) {
                return wrong("--check is given twice; a check reads one file");
            }
            const auto file = takeValue(true);
            if (!file || file->empty()) {
                return wrong("--check needs the name of a system file");
            }
            sawCheck = true;
            check.file = *file;
        } else if (name == "--json") {
            if (value) {
                return wrong(joined({"--json takes no value, but was given ", quoted(*value)}));
            }
            check.json = true;
            checkOnlyOption = checkOnlyOption.empty() ? name : checkOnlyOption;
        } else if (name == "--engine") {
            const auto engine = takeValue(false);
            if (engine == "reference") {
                check.engine = EngineKind::Reference;
            } else if (engine == "fast") {
                check.engine = EngineKind::Fast;
            } else {
                return wrong(joined({"--engine takes reference or fast",
                                     engine ? joined({", not ", quoted(*engine)}) : ""}));
            }
            checkOnlyOption = checkOnlyOption.empty() ? name : checkOnlyOption;
        } else if (name == "--threads") {
            const auto text = takeValue(false);
            const auto threads = text ? parseThreads(*text) : std::nullopt;
            if (!threads) {
                return wrong(joined({"--threads takes a whole number from 0 (every core) to ",
                                     std::to_string(maxCheckThreads),
                                     text ? joined({", not ", quoted(*text)}) : ""}));
            }
            check.threads = *threads;
            checkOnlyOption = checkOnlyOption.empty() ? name : checkOnlyOption;
        } else {
            return wrong(joined({"there is no option ", quoted(arg)}));
        }
    }

    Invocation invocation;
    if (sawCheck) {
        if (!files.empty()) {
            return wrong(
                joined({"--check reads one file, but ", quoted(files.front()), " was given too"}));
        }
        invocation.kind = Invocation::Kind::Check;
        invocation.check = std::move(check);
        return invocation;
    }
    if (!checkOnlyOption.empty()) {
        return wrong(joined({checkOnlyOption, " only goes with --check FILE"}));
    }
    if (files.size() > 1) {
        return wrong(joined({"the window reads one file, but both ", quoted(files[0]), " and ",
                             quoted(files[1]), " were given"}));
    }
    if (files.size() == 1 && files.front().empty()) {
        return wrong("the file name is empty");
    }
    invocation.kind = Invocation::Kind::Window;
    invocation.initialFile = files.empty() ? std::string() : files.front();
    return invocation;
}

std::string wrongArgumentsMessage(std::string_view programName, const std::string& problem) {
    return joined({programName, ": ", problem, " (see ", programName, " --help)."});
}

std::string usageText(std::string_view programName, std::string_view gameLabel) {
    return joined({
        "Usage: ",
        programName,
        " [FILE]\n",
        "       ",
        programName,
        " --check FILE [--json] [--engine reference|fast] [--threads N]\n",
        "\n",
        "Checks an abbreviated system (a wheel) for the ",
        gameLabel,
        " lottery: a text file\n",
        "of combinations, one per line, each preceded by its combination number.\n",
        "\n",
        "Without --check the window opens; given FILE, it reads FILE at once.\n",
        "\n",
        "  --check FILE      read FILE and test it as the window's buttons would, without\n",
        "                    a window, and print what the window would show\n",
        "  --json            print it as one JSON object\n",
        "  --engine KIND     fast (the default) or reference, the literal algorithm\n",
        "  --threads N       threads of the fast engine; 0 (the default) uses every core\n",
        "  --help, -h        show this text\n",
        "  --version         show the version\n",
        "\n",
        "Exit status of --check: 0 when the check ran, 1 when the file held no valid line,\n",
        "2 when the file cannot be opened or the arguments are wrong, 3 when the memory\n",
        "for the system cannot be had, 4 when the answer cannot be written.\n",
    });
}

std::string versionText(std::string_view programName, std::string_view gameLabel) {
    return joined({programName, " ", programVersion, " (", gameLabel, " lottery)\n"});
}

}  // namespace sysproof
