// Every command line read through the option table: the words first (an unknown option,
// a flag given a value, a repeat, two modes), then the values (the game's rules before
// the rest, since they bound some of them), then what the line as a whole asks for (an
// option of another mode, the files, what a mode cannot go without).

#include <algorithm>
#include <initializer_list>

#include "cli/option_table.h"
#include "cli/option_values.h"

namespace sysproof {
namespace {

AnyInvocation wrong(std::string problem) {
    AnyInvocation any;
    any.invocation.kind = Invocation::Kind::Wrong;
    any.invocation.problem = std::move(problem);
    return any;
}

AnyInvocation answer(Invocation::Kind kind) {
    AnyInvocation any;
    any.invocation.kind = kind;
    return any;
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
std::optional<AnyInvocation> askedForDialog(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--analyze-dialog") {
            if (args.size() != 1) {
                return wrong("--analyze-dialog asks for the file itself and takes nothing else");
            }
            return answer(Invocation::Kind::AnalyzeDialog);
        }
    }
    return std::nullopt;
}

struct GivenOption {
    const OptionRow* row;
    Value value;
};

struct Words {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> files;    // every argument that is no option
    const OptionRow* modeRow = nullptr;
};

// The words of the line, each option by its row with the value it was given.
Problem readWords(const std::vector<std::string>& args, Program program, Words& words) {
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || !isOption(arg)) {
            words.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        std::string name = arg;
        Value value;
        if (const std::size_t equals = arg.find('=');
            arg.starts_with("--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const OptionRow* row = findOption(name, program);
        if (row == nullptr) {
            return joined({"there is no option ", quotedWord(arg)});
        }
        // A path is not taken when it looks like an option: "--check --json" lacks its
        // file rather than naming "--json" (a file "-x" is still "--check=-x" or
        // "--check ./-x").
        if (!value && row->takes != Takes::nothing && i + 1 < args.size() &&
            !(row->takes == Takes::path && isOption(args[i + 1]))) {
            value = args[++i];
        }
        // Flags are flags: a value given to one is a mistake worth naming.
        if (row->takes == Takes::nothing && value) {
            return joined({row->name, " takes no value, but was given ", quotedWord(*value)});
        }
        // The second of two would silently win over the first (--holes a --holes b
        // would write only b).
        const auto same = [row](const GivenOption& given) { return given.row == row; };
        if (std::any_of(words.options.begin(), words.options.end(), same)) {
            return joined({row->name, " is given twice; give it once"});
        }
        if (row->starts) {
            if (words.modeRow != nullptr) {
                const bool tableOrder = words.modeRow < row;
                const OptionRow* first = tableOrder ? words.modeRow : row;
                const OptionRow* second = tableOrder ? row : words.modeRow;
                return joined(
                    {first->name, " and ", second->name, " do not go together; give one of them"});
            }
            words.modeRow = row;
        }
        words.options.push_back({row, value});
    }
    return std::nullopt;
}

// The game's rules first, in the table's order (the floor bounds the passes, K bounds
// --holes-below and --claim), then every other value in the order given.
Problem readValues(const Words& words, Program program, OptionValues& values) {
    if (program == Program::anyGame) {
        for (const OptionRow& row : optionTable()) {
            if (!row.gameRule) {
                continue;
            }
            const auto given = std::find_if(words.options.begin(), words.options.end(),
                                            [&row](const GivenOption& g) { return g.row == &row; });
            if (given != words.options.end()) {
                if (Problem problem = row.apply(values, given->value)) {
                    return problem;
                }
            }
            if (!values.rules) {
                return std::string(row.whenMissing);
            }
        }
    }
    for (const GivenOption& given : words.options) {
        if (!given.row->gameRule && given.row->apply != nullptr) {
            if (Problem problem = given.row->apply(values, given.value)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// "--check FILE or --analyze FILE", the runs an option goes with, in the help's order.
std::string runsOf(const ModeSet& modes) {
    std::vector<std::string_view> names;
    for (const Mode mode :
         {Mode::check, Mode::analyze, Mode::draws, Mode::fill, Mode::trim, Mode::build}) {
        if (modes.has(mode)) {
            names.push_back(modeUsage(mode));
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

Problem optionOfAnotherMode(const Words& words, Mode mode) {
    for (const GivenOption& given : words.options) {
        if (!given.row->modes.has(mode)) {
            return joined({given.row->name, " only goes with ", runsOf(given.row->modes)});
        }
    }
    return std::nullopt;
}

// The first option, in the table's order, that mode cannot go without and was not given.
Problem requiredOptionMissing(const Words& words, Program program, Mode mode) {
    for (const OptionRow& row : optionTable()) {
        const auto same = [&row](const GivenOption& given) { return given.row == &row; };
        if (row.required.has(mode) && (!row.only || *row.only == program) &&
            std::none_of(words.options.begin(), words.options.end(), same)) {
            return std::string(row.whenMissing);
        }
    }
    return std::nullopt;
}

std::string secondFile(std::string_view reader, const std::string& file) {
    return joined({reader, " reads one file, but ", quotedWord(file), " was given too"});
}

// What the line as a whole asks for, once every option is known to be right.
AnyInvocation conclude(const Words& words, Program program, OptionValues& values) {
    // --draws HISTORY without a mode of its own is the draws alone, beside the wheel's FILE.
    const Mode mode = words.modeRow != nullptr ? *words.modeRow->starts
                      : values.draws.asked()   ? Mode::draws
                                               : Mode::window;
    if (!values.draws.csvPath.empty() && !values.draws.asked()) {
        return wrong("--draws-csv only goes with --draws HISTORY");
    }
    if (const Problem problem = optionOfAnotherMode(words, mode)) {
        return wrong(*problem);
    }
    AnyInvocation any;
    Invocation& invocation = any.invocation;
    if (values.rules) {
        any.rules = *values.rules;
    }
    const std::vector<std::string>& files = words.files;
    switch (mode) {
        case Mode::window:
        case Mode::dialog:
            if (program == Program::anyGame) {
                return wrong(joined(
                    {"there is no window: give --check FILE or --analyze FILE "
                     "after --game ",
                     std::to_string(any.rules.pickSize), "/", std::to_string(any.rules.poolSize)}));
            }
            if (mode == Mode::dialog) {
                return answer(Invocation::Kind::AnalyzeDialog);
            }
            if (files.size() > 1) {
                return wrong(secondFile("the window", files[1]));
            }
            if (files.size() == 1 && files.front().empty()) {
                return wrong("the file name is empty");
            }
            invocation.kind = Invocation::Kind::Window;
            invocation.initialFile = files.empty() ? std::string() : files.front();
            return any;
        case Mode::check:
        case Mode::analyze:
            if (!files.empty()) {
                return wrong(secondFile(words.modeRow->name, files.front()));
            }
            if (values.run.json && values.run.csv) {
                return wrong("--json and --csv do not go together; give one of them");
            }
            if (mode == Mode::check) {
                invocation.kind = Invocation::Kind::Check;
                invocation.check = std::move(values.run);
            } else {
                invocation.kind = Invocation::Kind::Analyze;
                invocation.analyze = std::move(values.analyze);
                invocation.analyze.run = std::move(values.run);
                invocation.analyze.draws = std::move(values.draws);
            }
            return any;
        case Mode::draws:
            if (files.size() > 1) {
                return wrong(secondFile("--draws HISTORY", files[1]));
            }
            if (files.empty() || files.front().empty()) {
                return wrong("--draws HISTORY needs the wheel's file too: --draws HISTORY FILE");
            }
            invocation.kind = Invocation::Kind::Draws;
            invocation.check = std::move(values.run);
            invocation.check.file = files.front();
            invocation.draws = std::move(values.draws);
            return any;
        case Mode::fill:
        case Mode::trim:
        case Mode::build:
            break;
    }
    const std::string_view command = words.modeRow->name;
    WheelOptions& wheel = values.wheel;
    if (mode == Mode::build) {
        if (!files.empty()) {
            return wrong("--build makes a wheel from nothing and reads no file");
        }
    } else {
        if (files.size() > 1) {
            return wrong(secondFile(command, files[1]));
        }
        if (files.empty() || files.front().empty()) {
            return wrong(joined({command, " needs the name of a system file"}));
        }
        wheel.file = files.front();
    }
    if (const Problem problem = requiredOptionMissing(words, program, mode)) {
        return wrong(*problem);
    }
    if (values.numbersGiven && wheel.allNumbers) {
        return wrong("--numbers and --all-numbers do not go together; give one of them");
    }
    invocation.kind = Invocation::Kind::Wheel;
    invocation.wheel = std::move(wheel);
    return any;
}

}  // namespace

AnyInvocation parseCommandLine(const std::vector<std::string>& args, Program program,
                               int pickSize) {
    if (const auto information = askedForInformation(args)) {
        return answer(*information);
    }
    if (program == Program::builtIn) {
        if (auto dialog = askedForDialog(args)) {
            return *dialog;
        }
    }
    Words words;
    if (const Problem problem = readWords(args, program, words)) {
        return wrong(*problem);
    }
    OptionValues values;
    values.pickSize = pickSize;
    if (const Problem problem = readValues(words, program, values)) {
        return wrong(*problem);
    }
    return conclude(words, program, values);
}

}  // namespace sysproof
