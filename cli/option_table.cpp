/*
 * Holds the options of the command lines as one constant table and answers lookups in it. Each row
 * joins the facts about an option (its modes, its program, its help) to a small function that
 * parses the typed value and writes it into a shared OptionValues, or returns the sentence that
 * says what is wrong. Order matters among the rows that share state: --game fills the rules and
 * the pick size, which --prize-floor, --passes, --prizes, --holes-below and --claim then read.
 * findOption picks the row for a word and a program, optionTable hands out the whole table, and
 * modeUsage gives the usage text of a mode.
 */
#include "cli/option_table.h"

#include "cli/any_arguments.h"
#include "cli/option_values.h"
#include "cli/wheel_arguments.h"

namespace sysproof {
namespace {

// What a wrong value adds to the sentence that says what the option takes.
std::string notGiven(const Value& value) {
    // Without a value nothing is added, so the sentence ends after what the option takes; with one
    // it goes on with ", not " and the typed word.
    return value ? joined({", not ", quotedWord(*value)}) : "";
}

// Shared by --check and --analyze; name is passed in so that the sentence names the option that
// was typed. An empty value counts as none, and target keeps its old content when a problem is
// returned.
Problem systemFile(std::string_view name, const Value& value, std::string& target) {
    if (!value || value->empty()) {
        return joined({name, " needs the name of a system file"});
    }
    // Stored as typed: the test above is for a name, not for a file that exists or can be read.
    target = *value;
    return std::nullopt;
}

// Serves --draws-csv, --holes, --report and --out. The empty name has to be refused here because
// "" in the report, holes and draws path fields means that no such file was asked for, so
// accepting it would drop the output without a word.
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

// The common part of --fill, --trim and --build, which differ here in the task alone. For "3/5"
// the request ends up with hits 3 and drawn 5.
Problem guarantee(std::string_view name, const Value& value, OptionValues& values,
                  wheel::WheelTask task) {
    // A missing value and one that does not parse both end as nullopt, so one sentence covers
    // both; notGiven adds the typed word in the second case.
    const auto asked = value ? parseHitsIfDrawn(*value, mostDrawnOfAGuarantee) : std::nullopt;
    if (!asked) {
        return joined({name, " needs a guarantee T/M with 1 <= T <= M", notGiven(value)});
    }
    // Written after the value has passed, so a refused guarantee leaves the wheel request as it
    // was.
    values.wheel.task = task;
    values.wheel.hits = asked->hits;
    values.wheel.drawn = asked->drawn;
    return std::nullopt;
}

// "K/N+B" or "K/N+B/M": the game with its extras, its preset's floor where it has one.
Problem gameWithExtras(OptionValues& values, const std::string& text) {
    // The parser answers with either a shape or a sentence. The sentence goes back unchanged,
    // unlike the plain K/N form, whose problem is worded by gameLimits.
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
    // A null preset is an ordinary outcome, a game without one: its floor then comes from the pick
    // size alone. With a preset the floor is taken from the preset's tiers.
    const GamePreset* preset = findGamePreset(shape);
    rules.prizeFloor =
        preset != nullptr ? mainPrizeFloor(preset->tiers) : defaultPrizeFloor(shape.pickSize);
    // Must follow the two assignments it reads, the pick size and the floor.
    rules.passSizes = defaultPassSizes(rules.pickSize, rules.prizeFloor);
    // The pick size is kept twice, in the rules and beside them, and the two must agree:
    // --holes-below and --claim read the outer one, because the built-in programs have no rules.
    // It is copied before the rules are moved from.
    values.pickSize = rules.pickSize;
    values.rules = std::move(rules);
    return std::nullopt;
}

// The figures come from the constants, but the help line of the --game row spells its limits out
// as text, so a change of a constant has to be made there by hand.
std::string gameLimits(const Value& given) {
    return joined({"--game takes K/N, K numbers on a line drawn from 1 to N, with K from ",
                   std::to_string(anyGameFewestPicks), " to ", std::to_string(anyGameMostPicks),
                   " and N from K+1 to ", std::to_string(anyGameLargestPool), notGiven(given)});
}

// "a,b,c": at most three sizes, each from the floor to K, largest first.
std::optional<std::vector<int>> parsePasses(std::string_view text, int pickSize, int floor) {
    // Traced for "6,5" with pickSize 6 and floor 4: the first turn takes "6" and leaves "5", the
    // second finds no comma, takes "5" and stops, giving {6, 5}.
    std::vector<int> sizes;
    while (true) {
        // Without a comma find returns npos, and substr(0, npos) is the whole rest, so the last
        // size needs no case of its own.
        const std::size_t comma = text.find(',');
        const auto size = wholeNumberFrom(text.substr(0, comma), floor, pickSize);
        // Comparing with >= refuses repeats as well as rising sizes: both "5,5" and "5,6" fail at
        // their second entry.
        if (!size || (!sizes.empty() && *size >= sizes.back())) {
            return std::nullopt;
        }
        sizes.push_back(*size);
        if (comma == std::string_view::npos) {
            break;
        }
        // The comma was found inside text, so comma + 1 is at most its length and the cut stays
        // within bounds.
        text.remove_prefix(comma + 1);
    }
    // Counting after the loop is enough: the sizes fall strictly between pickSize and floor, so
    // the list cannot grow past pickSize - floor + 1 entries.
    if (sizes.size() > anyGameMostPasses) {
        return std::nullopt;
    }
    return sizes;
}

// Names each enumerator of Mode. A new mode has to be added here too, or --help, --version and
// --game will not go with it.
constexpr ModeSet everyMode{Mode::window, Mode::check, Mode::analyze, Mode::draws,
                            Mode::dialog, Mode::fill,  Mode::trim,    Mode::build};
// The modes that print an answer to the terminal, which is what --json shapes; the window and the
// dialog are left out.
constexpr ModeSet everyRun{Mode::check, Mode::analyze, Mode::draws,
                           Mode::fill,  Mode::trim,    Mode::build};
constexpr ModeSet analysisOrDraws{Mode::analyze, Mode::draws};
constexpr ModeSet checkOrAnalysis{Mode::check, Mode::analyze};
// Used by --out both as the modes it goes with and as the modes that require it.
constexpr ModeSet wheelModes{Mode::fill, Mode::trim, Mode::build};

// An option that asks for a mode, and goes with that mode alone: --check FILE, --fill T/M.
constexpr OptionRow modeOption(std::string_view name, Takes takes, std::string_view valueName,
                               Mode mode, std::string_view help,
                               Problem (*apply)(OptionValues&, const Value&)) {
    // starts and modes are filled from the same argument, so they cannot disagree. A lambda
    // without captures converts to the plain function pointer apply, which lets the table stay
    // constexpr. Rows made here leave only unset and so belong to all programs.
    return {.name = name,
            .takes = takes,
            .valueName = valueName,
            .starts = mode,
            .modes = {mode},
            .help = help,
            .apply = apply};
}

// The modes first, in the order the help names them; then what goes with them.
constexpr OptionRow rows[] = {
    modeOption(
        "--check", Takes::path, "FILE", Mode::check,
        "read FILE and test it pass by pass, as \"Test data\" does, each pass stopping at its "
        "first bad set, and print what was found",
        [](OptionValues& values, const Value& v) {
            // Writes the same field as --analyze, since both modes read their wheel through
            // values.run.
            return systemFile("--check", v, values.run.file);
        }),
    modeOption(
        "--analyze", Takes::path, "FILE", Mode::analyze,
        "read FILE and go through every set of drawn numbers with no stop: the guarantee, the "
        "odds of each prize in a real draw, every hole (a set no line meets in G of its "
        "numbers) and the numbers' spread",
        [](OptionValues& values, const Value& v) {
            return systemFile("--analyze", v, values.run.file);
        }),
    {.name = "--analyze-dialog",
     .starts = Mode::dialog,
     .modes = {Mode::dialog},
     .only = Program::builtIn,
     .help = "ask for a system file in a dialog, write its analysis page beside it (or in the "
             "documents folder) and open the page in the browser; every problem is told in a "
             "message box",
     .apply = [](OptionValues&, const Value&) -> Problem { return std::nullopt; }},
    modeOption("--fill", Takes::nextArgument, "T/M", Mode::fill,
               "keep every line of FILE and add as few as it finds",
               [](OptionValues& values, const Value& v) {
                   // The three wheel modes take the guarantee as their value, so the wheel's own
                   // file is not stored here.
                   return guarantee("--fill", v, values, wheel::WheelTask::fill);
               }),
    modeOption("--trim", Takes::nextArgument, "T/M", Mode::trim,
               "drop as many lines of FILE as it finds, the rest in order",
               [](OptionValues& values, const Value& v) {
                   return guarantee("--trim", v, values, wheel::WheelTask::trim);
               }),
    modeOption("--build", Takes::nextArgument, "T/M", Mode::build,
               "the fewest lines it finds over --numbers, from none",
               [](OptionValues& values, const Value& v) {
                   return guarantee("--build", v, values, wheel::WheelTask::build);
               }),
    {.name = "--game",
     .takes = Takes::nextArgument,
     .valueName = "K/N",
     .modes = everyMode,
     .only = Program::anyGame,
     .gameRule = true,
     .required = everyMode,
     .whenMissing = "--game K/N is needed, the game of the wheel: for example --game 6/49",
     .help = "the game: K from 3 to 7 numbers on a line, drawn from 1 to N, N from K+1 to 90 (to "
             "69 for 7 numbers); K/N+B adds B bonus numbers (1 to 3) drawn from the rest of the "
             "pool, K/N+B/M B numbers from a second pool 1..M (M up to 50) that follow the main "
             "numbers on every line",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // The plus sign chooses the parser: "6/49+1" goes to gameWithExtras, "6/49" to parseGame.
         // A missing value skips this branch and ends in gameLimits.
         if (v && v->find('+') != std::string::npos) {
             return gameWithExtras(values, *v);
         }
         std::optional<AnyGameChoice> rules = v ? parseGame(*v) : std::nullopt;
         if (!rules) {
             return gameLimits(v);
         }
         // Sets the default passes at once, so the rules are complete even if --prize-floor and
         // --passes are not typed.
         rules->passSizes = defaultPassSizes(rules->pickSize, rules->prizeFloor);
         values.pickSize = rules->pickSize;
         // Replaces the whole rules object. Anything a floor, passes or prizes option had stored
         // before would be lost, which is why --game has to be applied ahead of them.
         values.rules = std::move(rules);
         return std::nullopt;
     }},
    {.name = "--prize-floor",
     .takes = Takes::nextArgument,
     .valueName = "F",
     .modes = checkOrAnalysis,
     .only = Program::anyGame,
     .gameRule = true,
     .defaultValue = "half the line rounded up",
     .help = "the lowest winning hit count, from 1 to K",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // Needs rules to hold a value already; the --game row puts it there.
         AnyGameChoice& rules = *values.rules;
         // The upper bound is the K of --game: in a 6/49 game 6 is accepted and 7 refused.
         const auto floor = v ? wholeNumberFrom(*v, 1, rules.pickSize) : std::nullopt;
         if (!floor) {
             return joined({"--prize-floor takes the lowest winning hit count, from 1 to ",
                            std::to_string(rules.pickSize), notGiven(v)});
         }
         rules.prizeFloor = *floor;
         // The default passes depend on the floor, so they are worked out again. This overwrites
         // sizes stored earlier, so --passes has to be applied after --prize-floor.
         rules.passSizes = defaultPassSizes(rules.pickSize, rules.prizeFloor);
         return std::nullopt;
     }},
    {.name = "--passes",
     .takes = Takes::nextArgument,
     .valueName = "a,b,c",
     .modes = checkOrAnalysis,
     .only = Program::anyGame,
     .gameRule = true,
     .defaultValue = "K, K-1 and K-2, leaving out any below F",
     .help = "the sizes of the sets of good numbers the passes test, up to three, each from F to "
             "K, largest first",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         AnyGameChoice& rules = *values.rules;
         const int k = rules.pickSize;
         // The lower bound is the floor in force at this moment, typed or default. With K 6 and
         // floor 4, "6,5,4" is accepted and "6,3" refused.
         const auto sizes = v ? parsePasses(*v, k, rules.prizeFloor) : std::nullopt;
         if (!sizes) {
             // The example in the sentence is built from the game itself, K and K-1: for K 6 it
             // reads "6,5".
             return joined({"--passes takes up to three pass sizes, each from the prize floor ",
                            std::to_string(rules.prizeFloor), " to ", std::to_string(k),
                            ", largest first, separated by commas (as ", std::to_string(k), ",",
                            std::to_string(k - 1), ")", notGiven(v)});
         }
         rules.passSizes = *sizes;
         return std::nullopt;
     }},
    {.name = "--prizes",
     .takes = Takes::nextArgument,
     .valueName = "TIERS",
     .modes = checkOrAnalysis,
     .only = Program::anyGame,
     .gameRule = true,
     .defaultValue = "the game's own tiers, or K down to F split by the extras",
     .help = "the prize tiers best first, apart by commas: k+b is exactly k main and b bonus or "
             "extra numbers on one line, k is k+0, k+* is k main with any extras",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         AnyGameChoice& rules = *values.rules;
         // A missing value is passed on as empty text, so the wording for it is left to
         // parsePrizeTiers. The shape comes from the rules, so --game must have been applied.
         auto tiers = parsePrizeTiers(v.value_or(""), rules.shape());
         if (const std::string* problem = std::get_if<std::string>(&tiers)) {
             return *problem;
         }
         // The vector is moved out of the parser's answer. The prize floor and the pass sizes are
         // not touched by the tiers given here.
         rules.prizes = std::get<std::vector<PrizeTier>>(std::move(tiers));
         return std::nullopt;
     }},
    {.name = "--draws",
     .takes = Takes::path,
     .valueName = "HISTORY",
     .modes = analysisOrDraws,
     .help = "what the wheel won in each draw HISTORY lists, one a line: its draw number or date "
             "if it has one (2024-05-17, 17/05/2024, 17.05.2024), then the drawn numbers; beside "
             "--analyze, or alone with the wheel's FILE",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // The one way to fail is to have no name, so there is no typed word to quote.
         if (!v || v->empty()) {
             return "--draws needs the name of a file of draws";
         }
         // A path that is not empty is what makes DrawsOptions::asked() true; there is no separate
         // flag.
         values.draws.historyPath = *v;
         return std::nullopt;
     }},
    {.name = "--draws-csv",
     .takes = Takes::path,
     .valueName = "OUT.csv",
     .modes = analysisOrDraws,
     .help = "write one row per draw to OUT.csv, for a spreadsheet",
     .apply = [](OptionValues& values,
                 const Value& v) { return fileToWrite("--draws-csv", v, values.draws.csvPath); }},
    {.name = "--json",
     .modes = everyRun,
     .help = "print it as one JSON object",
     .apply = [](OptionValues& values, const Value&) -> Problem {
         // A row is not told which mode the line runs in, so it sets the option for checks and for
         // wheel tasks alike; each run reads its own copy. --threads, --field-stream and
         // --all-numbers do the same, and dropping one of the targets would make the option
         // silently do nothing in some modes.
         values.run.json = values.wheel.json = true;
         return std::nullopt;
     }},
    {.name = "--csv",
     .modes = {Mode::check},
     .help = "print the passes as comma-separated rows, one per pass, for a spreadsheet",
     .apply = [](OptionValues& values, const Value&) -> Problem {
         values.run.csv = true;
         return std::nullopt;
     }},
    {.name = "--engine",
     .takes = Takes::nextArgument,
     .valueName = "KIND",
     .modes = checkOrAnalysis,
     .defaultValue = "fast",
     .help = "fast or reference, the literal algorithm",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // An empty optional equals no string, so a missing value fails both comparisons and falls
         // through to the sentence below without a test of its own.
         if (v == "reference" || v == "fast") {
             values.run.engine = v == "fast" ? EngineKind::Fast : EngineKind::Reference;
             return std::nullopt;
         }
         return joined({"--engine takes reference or fast", notGiven(v)});
     }},
    {.name = "--threads",
     .takes = Takes::nextArgument,
     .valueName = "N",
     .modes = {Mode::check, Mode::analyze, Mode::fill, Mode::trim, Mode::build},
     .defaultValue = "0, every core",
     .help = "threads of the engine, or searches side by side",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // 0 is a valid answer and means every core, so the range starts there; 1024 is the last
         // count accepted.
         const auto threads = v ? wholeNumberFrom(*v, 0, maxCheckThreads) : std::nullopt;
         if (!threads) {
             return joined({"--threads takes a whole number from 0 (every core) to ",
                            std::to_string(maxCheckThreads), notGiven(v)});
         }
         values.run.threads = values.wheel.threads = *threads;
         return std::nullopt;
     }},
    {.name = "--field-stream",
     .modes = {Mode::check, Mode::analyze, Mode::draws, Mode::fill, Mode::trim},
     .help = "read FILE as a stream of fields, each record a combination number and its numbers "
             "counted across the lines, as files were once read; without it every line is read on "
             "its own",
     .apply = [](OptionValues& values, const Value&) -> Problem {
         // Both targets are needed: checks and analyses read the file by run.readMode, the wheel
         // tasks by wheel.readMode.
         values.run.readMode = values.wheel.readMode = ReadMode::fieldStream;
         return std::nullopt;
     }},
    {.name = "--holes-below",
     .takes = Takes::nextArgument,
     .valueName = "G",
     .modes = {Mode::analyze},
     .defaultValue = "the prize floor",
     .help = "a set whose best line holds fewer than G of its numbers is a hole",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // The range starts at 1 because a stored 0 means the profile's prize floor; a typed 0 is
         // refused instead of quietly turning into that default. The upper end is pickSize, which
         // must be set before this runs.
         const auto level = v ? wholeNumberFrom(*v, 1, values.pickSize) : std::nullopt;
         if (!level) {
             return joined({"--holes-below takes a whole number from 1 to ",
                            std::to_string(values.pickSize), notGiven(v)});
         }
         values.analyze.holesBelow = *level;
         return std::nullopt;
     }},
    {.name = "--holes",
     .takes = Takes::path,
     .valueName = "OUT.csv",
     .modes = {Mode::analyze},
     .help = "write every hole to OUT.csv, one per row, for a spreadsheet",
     .apply = [](OptionValues& values,
                 const Value& v) { return fileToWrite("--holes", v, values.analyze.holesPath); }},
    {.name = "--all-numbers",
     .modes = {Mode::analyze, Mode::fill},
     .help = "go through every number from 1 to the highest, not only the numbers the lines use",
     .apply = [](OptionValues& values, const Value&) -> Problem {
         // Set in two places because --analyze and --fill each have their own flag.
         values.analyze.allNumbers = values.wheel.allNumbers = true;
         return std::nullopt;
     }},
    {.name = "--report",
     .takes = Takes::path,
     .valueName = "OUT.html",
     .modes = {Mode::analyze},
     .help = "write the report with its charts as one web page",
     .apply = [](OptionValues& values,
                 const Value& v) { return fileToWrite("--report", v, values.analyze.reportPath); }},
    {.name = "--claim",
     .takes = Takes::nextArgument,
     .valueName = "T/M",
     .modes = {Mode::analyze},
     .help =
         "judge one claim, \"T if M\": at least T numbers on one line whenever M drawn numbers are "
         "among the wheel's; the verdict comes first, and the exit status is 1 when it fails",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // M is bounded by the pick size here, not by the wide limit the wheel guarantees use: in
         // a 6-number game "3/4" is accepted and "3/7" refused.
         const auto claim = v ? parseHitsIfDrawn(*v, values.pickSize) : std::nullopt;
         if (!claim) {
             return joined(
                 {"--claim takes T/M, at least T numbers on one line whenever M drawn numbers are "
                  "among the wheel's, with T no more than M and M no more than ",
                  std::to_string(values.pickSize), notGiven(v)});
         }
         // claimHits also tells whether a claim was made, as 0 stands for none.
         values.analyze.claimHits = claim->hits;
         values.analyze.claimDrawn = claim->drawn;
         return std::nullopt;
     }},
    {.name = "--out",
     .takes = Takes::path,
     .valueName = "NEW.txt",
     .modes = wheelModes,
     .required = wheelModes,
     .whenMissing = "--out NEW.txt is needed: the wheel is written to a new file",
     .help = "the wheel's file; never FILE itself",
     .apply = [](OptionValues& values,
                 const Value& v) { return fileToWrite("--out", v, values.wheel.out); }},
    {.name = "--numbers",
     .takes = Takes::nextArgument,
     .valueName = "LIST",
     .modes = {Mode::fill, Mode::build},
     .required = {Mode::build},
     .whenMissing = "--build needs --numbers LIST, such as 1-49",
     .help = "the numbers, as 1-49 or 3,7,11 (--fill: besides FILE's own)",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // An empty list stands for a missing value as well as for one that gives no numbers, so
         // the single test below catches both. The field is written before that test and is left
         // empty when the list is refused.
         values.wheel.numbers = v ? parseNumberList(*v) : std::vector<std::int32_t>{};
         if (values.wheel.numbers.empty()) {
             return joined({"--numbers needs a list such as 1-49 or 3,7,11", notGiven(v)});
         }
         // Set once the list is known to hold at least one number.
         values.numbersGiven = true;
         return std::nullopt;
     }},
    {.name = "--seconds",
     .takes = Takes::nextArgument,
     .valueName = "S",
     .modes = wheelModes,
     .defaultValue = "10",
     .help =
         "the search's work, what one core does in about S seconds, and never more than S seconds",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // Zero is refused along with words that are no number, as the sentence says, so a search
         // is not given an empty time budget.
         const auto seconds = v ? parseSeconds(*v) : std::nullopt;
         if (!seconds) {
             return joined({"--seconds needs a number of seconds above 0", notGiven(v)});
         }
         values.wheel.seconds = *seconds;
         return std::nullopt;
     }},
    {.name = "--seed",
     .takes = Takes::nextArgument,
     .valueName = "X",
     .modes = wheelModes,
     .defaultValue = "1",
     .help = "the same seed and threads give the same wheel, unless the S seconds ran out before "
             "the work was done",
     .apply = [](OptionValues& values, const Value& v) -> Problem {
         // The optional keeps a refused word apart from the seeds themselves, so no seed value has
         // to be set aside to mean failure.
         const auto seed = v ? parseSeed(*v) : std::nullopt;
         if (!seed) {
             return joined({"--seed needs a whole number", notGiven(v)});
         }
         values.wheel.seed = *seed;
         return std::nullopt;
     }},
    // Answered before anything else is read, whatever else the line holds.
    {.name = "--help", .alias = "-h", .modes = everyMode, .help = "show this text"},
    {.name = "--version", .modes = everyMode, .help = "show the version"},

};

}  // namespace

// The span views an array with static storage, so it and the rows stay valid for the whole run.
// The --help and --version rows have a null apply: a caller has to answer them before it calls
// apply on a row.
std::span<const OptionRow> optionTable() {
    return rows;
}

// Goes through the rows in order and returns the first match by exact spelling. An option that
// belongs to the other kind of program gives nullptr just like an unknown word: "--game" is found
// for anyGame and not for builtIn. The pointer refers to the static table and is not the caller's
// to free.
const OptionRow* findOption(std::string_view name, Program program) {
    for (const OptionRow& row : rows) {
        // Most rows have "" as alias. Without the test for that, an empty name would match the
        // first such row, --check, instead of nothing.
        if ((row.name == name || (!row.alias.empty() && row.alias == name)) &&
            (!row.only || *row.only == program)) {
            return &row;
        }
    }
    return nullptr;
}

// The texts repeat the value names of the mode rows, such as T/M, so a change in one belongs in
// the other. The switch has no default, which lets a compiler warn when a new mode lacks a case.
std::string_view modeUsage(Mode mode) {
    switch (mode) {
        case Mode::window:
            return "FILE";
        case Mode::check:
            return "--check FILE";
        case Mode::analyze:
            return "--analyze FILE";
        // The history comes first as the option's value; FILE is the wheel whose winnings are
        // counted.
        case Mode::draws:
            return "--draws HISTORY FILE";
        case Mode::dialog:
            return "--analyze-dialog";
        case Mode::fill:
            return "--fill T/M FILE";
        case Mode::trim:
            return "--trim T/M FILE";
        // No FILE here, since this mode starts from no lines and takes its numbers from --numbers.
        case Mode::build:
            return "--build T/M";
    }
    // Reached for a value outside the enumerators; it keeps the function from ending without a
    // return.
    return "";
}

}  // namespace sysproof
