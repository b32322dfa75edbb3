#include "cli/option_table.h"

#include "cli/any_arguments.h"
#include "cli/option_values.h"
#include "cli/wheel_arguments.h"

namespace sysproof {
namespace {

// What a wrong value adds to the sentence that says what the option takes.
std::string notGiven(const Value& value) {
    return value ? joined({", not ", quotedWord(*value)}) : "";
}

Problem systemFile(std::string_view name, const Value& value, std::string& target) {
    if (!value || value->empty()) {
        return joined({name, " needs the name of a system file"});
    }
    target = *value;
    return std::nullopt;
}

Problem fileToWrite(std::string_view name, const Value& value, std::string& target) {
    if (!value || value->empty()) {
        return joined({name, " needs the name of a file to write"});
    }
    target = *value;
    return std::nullopt;
}

// Largest M of a wheel's "T if M": far beyond any wheel that can be searched, small
// enough that the search's own limits answer in words.
constexpr int mostDrawnOfAGuarantee = 1000;

Problem guarantee(std::string_view name, const Value& value, OptionValues& values,
                  wheel::WheelTask task) {
    const auto asked = value ? parseHitsIfDrawn(*value, mostDrawnOfAGuarantee) : std::nullopt;
    if (!asked) {
        return joined({name, " needs a guarantee T/M with 1 <= T <= M", notGiven(value)});
    }
    values.wheel.task = task;
    values.wheel.hits = asked->hits;
    values.wheel.drawn = asked->drawn;
    return std::nullopt;
}

// "K/N+B" or "K/N+B/M": the game with its extras, its preset's floor where it has one.
Problem gameWithExtras(OptionValues& values, const std::string& text) {
    const auto parsed = parseGameShape(text);
    if (const std::string* problem = std::get_if<std::string>(&parsed)) {
        return *problem;
    }
    const GameShape shape = std::get<GameShape>(parsed);
    AnyGameChoice rules;
    rules.pickSize = shape.pickSize;
    rules.poolSize = shape.poolSize;
    rules.extraCount = shape.extraCount;
    rules.secondPool = shape.secondPool;
    const GamePreset* preset = findGamePreset(shape);
    rules.prizeFloor =
        preset != nullptr ? mainPrizeFloor(preset->tiers) : defaultPrizeFloor(shape.pickSize);
    rules.passSizes = defaultPassSizes(rules.pickSize, rules.prizeFloor);
    values.pickSize = rules.pickSize;
    values.rules = std::move(rules);
    return std::nullopt;
}

std::string gameLimits(const Value& given) {
    return joined({"--game takes K/N, K numbers on a line drawn from 1 to N, with K from ",
                   std::to_string(anyGameFewestPicks), " to ", std::to_string(anyGameMostPicks),
                   " and N from K+1 to ", std::to_string(anyGameLargestPool), notGiven(given)});
}

// "a,b,c": at most three sizes, each from the floor to K, largest first.
std::optional<std::vector<int>> parsePasses(std::string_view text, int pickSize, int floor) {
    std::vector<int> sizes;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto size = wholeNumberFrom(text.substr(0, comma), floor, pickSize);
        if (!size || (!sizes.empty() && *size >= sizes.back())) {
            return std::nullopt;
        }
        sizes.push_back(*size);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    if (sizes.size() > anyGameMostPasses) {
        return std::nullopt;
    }
    return sizes;
}

constexpr ModeSet everyMode{Mode::window, Mode::check, Mode::analyze, Mode::draws,
                            Mode::dialog, Mode::fill,  Mode::trim,    Mode::build};
constexpr ModeSet everyRun{Mode::check, Mode::analyze, Mode::draws,
                           Mode::fill,  Mode::trim,    Mode::build};
constexpr ModeSet analysisOrDraws{Mode::analyze, Mode::draws};
constexpr ModeSet checkOrAnalysis{Mode::check, Mode::analyze};
constexpr ModeSet wheelModes{Mode::fill, Mode::trim, Mode::build};

// The modes first, in the order the help names them; then what goes with them.
constexpr OptionRow rows[] = {
    {"--check",
     "",
     Takes::path,
     "FILE",
     Mode::check,
     {Mode::check},
     std::nullopt,
     false,
     {},
     "",
     "",
     "read FILE and test it pass by pass, as \"Test data\" does, each pass stopping at its "
     "first bad set, and print what was found",
     [](OptionValues& values, const Value& v) {
         return systemFile("--check", v, values.run.file);
     }},
    {"--analyze",
     "",
     Takes::path,
     "FILE",
     Mode::analyze,
     {Mode::analyze},
     std::nullopt,
     false,
     {},
     "",
     "",
     "read FILE and go through every set of drawn numbers with no stop: the guarantee, the "
     "odds of each prize in a real draw, every hole (a set no line meets in G of its numbers) "
     "and the numbers' spread",
     [](OptionValues& values, const Value& v) {
         return systemFile("--analyze", v, values.run.file);
     }},
    {"--analyze-dialog",
     "",
     Takes::nothing,
     "",
     Mode::dialog,
     {Mode::dialog},
     Program::builtIn,
     false,
     {},
     "",
     "",
     "ask for a system file in a dialog, write its analysis page beside it (or in the documents "
     "folder) and open the page in the browser; every problem is told in a message box",
     [](OptionValues&, const Value&) -> Problem { return std::nullopt; }},
    {"--fill",
     "",
     Takes::nextArgument,
     "T/M",
     Mode::fill,
     {Mode::fill},
     std::nullopt,
     false,
     {},
     "",
     "",
     "keep every line of FILE and add as few as it finds",
     [](OptionValues& values, const Value& v) {
         return guarantee("--fill", v, values, wheel::WheelTask::fill);
     }},
    {"--trim",
     "",
     Takes::nextArgument,
     "T/M",
     Mode::trim,
     {Mode::trim},
     std::nullopt,
     false,
     {},
     "",
     "",
     "drop as many lines of FILE as it finds, the rest in order",
     [](OptionValues& values, const Value& v) {
         return guarantee("--trim", v, values, wheel::WheelTask::trim);
     }},
    {"--build",
     "",
     Takes::nextArgument,
     "T/M",
     Mode::build,
     {Mode::build},
     std::nullopt,
     false,
     {},
     "",
     "",
     "the fewest lines it finds over --numbers, from none",
     [](OptionValues& values, const Value& v) {
         return guarantee("--build", v, values, wheel::WheelTask::build);
     }},
    {"--game", "", Takes::nextArgument, "K/N", std::nullopt, everyMode, Program::anyGame, true,
     everyMode, "--game K/N is needed, the game of the wheel: for example --game 6/49", "",
     "the game: K from 3 to 7 numbers on a line, drawn from 1 to N, N from K+1 to 90 (to 69 "
     "for 7 numbers); K/N+B adds B bonus numbers (1 to 3) drawn from the rest of the pool, "
     "K/N+B/M B numbers from a second pool 1..M (M up to 50) that follow the main numbers on "
     "every line",
     [](OptionValues& values, const Value& v) -> Problem {
         if (v && v->find('+') != std::string::npos) {
             return gameWithExtras(values, *v);
         }
         std::optional<AnyGameChoice> rules = v ? parseGame(*v) : std::nullopt;
         if (!rules) {
             return gameLimits(v);
         }
         rules->passSizes = defaultPassSizes(rules->pickSize, rules->prizeFloor);
         values.pickSize = rules->pickSize;
         values.rules = std::move(rules);
         return std::nullopt;
     }},
    {"--prize-floor",
     "",
     Takes::nextArgument,
     "F",
     std::nullopt,
     checkOrAnalysis,
     Program::anyGame,
     true,
     {},
     "",
     "half the line rounded up",
     "the lowest winning hit count, from 1 to K",
     [](OptionValues& values, const Value& v) -> Problem {
         AnyGameChoice& rules = *values.rules;
         const auto floor = v ? wholeNumberFrom(*v, 1, rules.pickSize) : std::nullopt;
         if (!floor) {
             return joined({"--prize-floor takes the lowest winning hit count, from 1 to ",
                            std::to_string(rules.pickSize), notGiven(v)});
         }
         rules.prizeFloor = *floor;
         rules.passSizes = defaultPassSizes(rules.pickSize, rules.prizeFloor);
         return std::nullopt;
     }},
    {"--passes",
     "",
     Takes::nextArgument,
     "a,b,c",
     std::nullopt,
     checkOrAnalysis,
     Program::anyGame,
     true,
     {},
     "",
     "K, K-1 and K-2, leaving out any below F",
     "the sizes of the sets of good numbers the passes test, up to three, each from F to K, "
     "largest first",
     [](OptionValues& values, const Value& v) -> Problem {
         AnyGameChoice& rules = *values.rules;
         const int k = rules.pickSize;
         const auto sizes = v ? parsePasses(*v, k, rules.prizeFloor) : std::nullopt;
         if (!sizes) {
             return joined({"--passes takes up to three pass sizes, each from the prize floor ",
                            std::to_string(rules.prizeFloor), " to ", std::to_string(k),
                            ", largest first, separated by commas (as ", std::to_string(k), ",",
                            std::to_string(k - 1), ")", notGiven(v)});
         }
         rules.passSizes = *sizes;
         return std::nullopt;
     }},
    {"--prizes",
     "",
     Takes::nextArgument,
     "TIERS",
     std::nullopt,
     checkOrAnalysis,
     Program::anyGame,
     true,
     {},
     "",
     "the game's own tiers, or K down to F split by the extras",
     "the prize tiers best first, apart by commas: k+b is exactly k main and b bonus or extra "
     "numbers on one line, k is k+0, k+* is k main with any extras",
     [](OptionValues& values, const Value& v) -> Problem {
         AnyGameChoice& rules = *values.rules;
         auto tiers = parsePrizeTiers(v.value_or(""), rules.shape());
         if (const std::string* problem = std::get_if<std::string>(&tiers)) {
             return *problem;
         }
         rules.prizes = std::get<std::vector<PrizeTier>>(std::move(tiers));
         return std::nullopt;
     }},
    {"--draws",
     "",
     Takes::path,
     "HISTORY",
     std::nullopt,
     analysisOrDraws,
     std::nullopt,
     false,
     {},
     "",
     "",
     "what the wheel won in each draw HISTORY lists, one a line: its draw number or date if it "
     "has one (2024-05-17, 17/05/2024, 17.05.2024), then the drawn numbers; beside --analyze, "
     "or alone with the wheel's FILE",
     [](OptionValues& values, const Value& v) -> Problem {
         if (!v || v->empty()) {
             return "--draws needs the name of a file of draws";
         }
         values.draws.historyPath = *v;
         return std::nullopt;
     }},
    {"--draws-csv",
     "",
     Takes::path,
     "OUT.csv",
     std::nullopt,
     analysisOrDraws,
     std::nullopt,
     false,
     {},
     "",
     "",
     "write one row per draw to OUT.csv, for a spreadsheet",
     [](OptionValues& values, const Value& v) {
         return fileToWrite("--draws-csv", v, values.draws.csvPath);
     }},
    {"--json",
     "",
     Takes::nothing,
     "",
     std::nullopt,
     everyRun,
     std::nullopt,
     false,
     {},
     "",
     "",
     "print it as one JSON object",
     [](OptionValues& values, const Value&) -> Problem {
         values.run.json = values.wheel.json = true;
         return std::nullopt;
     }},
    {"--engine",
     "",
     Takes::nextArgument,
     "KIND",
     std::nullopt,
     checkOrAnalysis,
     std::nullopt,
     false,
     {},
     "",
     "fast",
     "fast or reference, the literal algorithm",
     [](OptionValues& values, const Value& v) -> Problem {
         if (v == "reference" || v == "fast") {
             values.run.engine = v == "fast" ? EngineKind::Fast : EngineKind::Reference;
             return std::nullopt;
         }
         return joined({"--engine takes reference or fast", notGiven(v)});
     }},
    {"--threads",
     "",
     Takes::nextArgument,
     "N",
     std::nullopt,
     {Mode::check, Mode::analyze, Mode::fill, Mode::trim, Mode::build},
     std::nullopt,
     false,
     {},
     "",
     "0, every core",
     "threads of the engine, or searches side by side",
     [](OptionValues& values, const Value& v) -> Problem {
         const auto threads = v ? wholeNumberFrom(*v, 0, maxCheckThreads) : std::nullopt;
         if (!threads) {
             return joined({"--threads takes a whole number from 0 (every core) to ",
                            std::to_string(maxCheckThreads), notGiven(v)});
         }
         values.run.threads = values.wheel.threads = *threads;
         return std::nullopt;
     }},
    {"--field-stream",
     "",
     Takes::nothing,
     "",
     std::nullopt,
     {Mode::check, Mode::analyze, Mode::draws, Mode::fill, Mode::trim},
     std::nullopt,
     false,
     {},
     "",
     "",
     "read FILE as a stream of fields, each record a combination number and its numbers "
     "counted across the lines, as files were once read; without it every line is read on "
     "its own",
     [](OptionValues& values, const Value&) -> Problem {
         values.run.readMode = values.wheel.readMode = ReadMode::fieldStream;
         return std::nullopt;
     }},
    {"--holes-below",
     "",
     Takes::nextArgument,
     "G",
     std::nullopt,
     {Mode::analyze},
     std::nullopt,
     false,
     {},
     "",
     "the prize floor",
     "a set whose best line holds fewer than G of its numbers is a hole",
     [](OptionValues& values, const Value& v) -> Problem {
         const auto level = v ? wholeNumberFrom(*v, 1, values.pickSize) : std::nullopt;
         if (!level) {
             return joined({"--holes-below takes a whole number from 1 to ",
                            std::to_string(values.pickSize), notGiven(v)});
         }
         values.analyze.holesBelow = *level;
         return std::nullopt;
     }},
    {"--holes",
     "",
     Takes::path,
     "OUT.csv",
     std::nullopt,
     {Mode::analyze},
     std::nullopt,
     false,
     {},
     "",
     "",
     "write every hole to OUT.csv, one per row, for a spreadsheet",
     [](OptionValues& values, const Value& v) {
         return fileToWrite("--holes", v, values.analyze.holesPath);
     }},
    {"--all-numbers",
     "",
     Takes::nothing,
     "",
     std::nullopt,
     {Mode::analyze, Mode::fill},
     std::nullopt,
     false,
     {},
     "",
     "",
     "go through every number from 1 to the highest, not only the numbers the lines use",
     [](OptionValues& values, const Value&) -> Problem {
         values.analyze.allNumbers = values.wheel.allNumbers = true;
         return std::nullopt;
     }},
    {"--report",
     "",
     Takes::path,
     "OUT.html",
     std::nullopt,
     {Mode::analyze},
     std::nullopt,
     false,
     {},
     "",
     "",
     "write the report with its charts as one web page",
     [](OptionValues& values, const Value& v) {
         return fileToWrite("--report", v, values.analyze.reportPath);
     }},
    {"--claim",
     "",
     Takes::nextArgument,
     "T/M",
     std::nullopt,
     {Mode::analyze},
     std::nullopt,
     false,
     {},
     "",
     "",
     "judge one claim, \"T if M\": at least T numbers on one line whenever M drawn numbers are "
     "among the wheel's; the verdict comes first, and the exit status is 1 when it fails",
     [](OptionValues& values, const Value& v) -> Problem {
         const auto claim = v ? parseHitsIfDrawn(*v, values.pickSize) : std::nullopt;
         if (!claim) {
             return joined(
                 {"--claim takes T/M, at least T numbers on one line whenever M drawn "
                  "numbers are among the wheel's, with T no more than M and M no more "
                  "than ",
                  std::to_string(values.pickSize), notGiven(v)});
         }
         values.analyze.claimHits = claim->hits;
         values.analyze.claimDrawn = claim->drawn;
         return std::nullopt;
     }},
    {"--out", "", Takes::path, "NEW.txt", std::nullopt, wheelModes, std::nullopt, false, wheelModes,
     "--out NEW.txt is needed: the wheel is written to a new file", "",
     "the wheel's file; never FILE itself",
     [](OptionValues& values, const Value& v) {
         return fileToWrite("--out", v, values.wheel.out);
     }},
    {"--numbers",
     "",
     Takes::nextArgument,
     "LIST",
     std::nullopt,
     {Mode::fill, Mode::build},
     std::nullopt,
     false,
     {Mode::build},
     "--build needs --numbers LIST, such as 1-49",
     "",
     "the numbers, as 1-49 or 3,7,11 (--fill: besides FILE's own)",
     [](OptionValues& values, const Value& v) -> Problem {
         values.wheel.numbers = v ? parseNumberList(*v) : std::vector<std::int32_t>{};
         if (values.wheel.numbers.empty()) {
             return joined({"--numbers needs a list such as 1-49 or 3,7,11", notGiven(v)});
         }
         values.numbersGiven = true;
         return std::nullopt;
     }},
    {"--seconds",
     "",
     Takes::nextArgument,
     "S",
     std::nullopt,
     wheelModes,
     std::nullopt,
     false,
     {},
     "",
     "10",
     "the search's work, what one core does in about S seconds, and never more than S seconds",
     [](OptionValues& values, const Value& v) -> Problem {
         const auto seconds = v ? parseSeconds(*v) : std::nullopt;
         if (!seconds) {
             return joined({"--seconds needs a number of seconds above 0", notGiven(v)});
         }
         values.wheel.seconds = *seconds;
         return std::nullopt;
     }},
    {"--seed",
     "",
     Takes::nextArgument,
     "X",
     std::nullopt,
     wheelModes,
     std::nullopt,
     false,
     {},
     "",
     "1",
     "the same seed and threads give the same wheel, unless the S seconds ran out before the "
     "work was done",
     [](OptionValues& values, const Value& v) -> Problem {
         const auto seed = v ? parseSeed(*v) : std::nullopt;
         if (!seed) {
             return joined({"--seed needs a whole number", notGiven(v)});
         }
         values.wheel.seed = *seed;
         return std::nullopt;
     }},
    // Answered before anything else is read, whatever else the line holds.
    {"--help",
     "-h",
     Takes::nothing,
     "",
     std::nullopt,
     everyMode,
     std::nullopt,
     false,
     {},
     "",
     "",
     "show this text",
     nullptr},
    {"--version",
     "",
     Takes::nothing,
     "",
     std::nullopt,
     everyMode,
     std::nullopt,
     false,
     {},
     "",
     "",
     "show the version",
     nullptr},
};

}  // namespace

std::span<const OptionRow> optionTable() {
    return rows;
}

const OptionRow* findOption(std::string_view name, Program program) {
    for (const OptionRow& row : rows) {
        if ((row.name == name || (!row.alias.empty() && row.alias == name)) &&
            (!row.only || *row.only == program)) {
            return &row;
        }
    }
    return nullptr;
}

std::string_view modeUsage(Mode mode) {
    switch (mode) {
        case Mode::window:
            return "FILE";
        case Mode::check:
            return "--check FILE";
        case Mode::analyze:
            return "--analyze FILE";
        case Mode::draws:
            return "--draws HISTORY FILE";
        case Mode::dialog:
            return "--analyze-dialog";
        case Mode::fill:
            return "--fill T/M FILE";
        case Mode::trim:
            return "--trim T/M FILE";
        case Mode::build:
            return "--build T/M";
    }
    return "";
}

}  // namespace sysproof
