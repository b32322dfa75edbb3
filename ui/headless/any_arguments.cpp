#include "ui/headless/any_arguments.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>
#include <variant>

#include "ui/headless/wheel_arguments.h"

namespace sysproof {
namespace {

constexpr std::string_view program = AnyGame::programName;

// The options of the game, taken off the line before the rest is parsed by the rules
// every program shares; each with its value, as "--name value" or "--name=value".
struct GameOptions {
    std::optional<std::string> game;
    std::optional<std::string> prizeFloor;
    std::optional<std::string> passes;
    std::string problem;  // "" when the game's options are well formed
};

std::optional<std::string>* gameOptionSlot(GameOptions& options, std::string_view name) {
    if (name == "--game") {
        return &options.game;
    }
    if (name == "--prize-floor") {
        return &options.prizeFloor;
    }
    if (name == "--passes") {
        return &options.passes;
    }
    return nullptr;
}

GameOptions takeGameOptions(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    GameOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        onlyFiles = onlyFiles || arg == "--";
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::optional<std::string>* slot = onlyFiles ? nullptr : gameOptionSlot(options, name);
        if (slot == nullptr) {
            rest.push_back(arg);
            continue;
        }
        if (slot->has_value() && options.problem.empty()) {
            options.problem = name + " is given twice; give it once";
        }
        if (equals != std::string::npos) {
            *slot = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            *slot = args[++i];
        } else if (options.problem.empty()) {
            options.problem = name + " needs a value";
        }
    }
    return options;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string gameLimits(const std::string& given) {
    return "--game takes K/N, K numbers on a line drawn from 1 to N, with K from " +
           std::to_string(anyGameFewestPicks) + " to " + std::to_string(anyGameMostPicks) +
           " and N from K+1 to " + std::to_string(anyGameLargestPool) + ", not \"" + given + "\"";
}

// "a,b,c": at most three sizes, each from the floor to K, largest first.
std::optional<std::vector<int>> parsePasses(std::string_view text, int pickSize, int floor) {
    std::vector<int> sizes;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto size = wholeNumber(text.substr(0, comma));
        if (!size || *size < floor || *size > pickSize ||
            (!sizes.empty() && *size >= sizes.back())) {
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

AnyInvocation wrongLine(std::string problem) {
    AnyInvocation any;
    any.invocation.kind = Invocation::Kind::Wrong;
    any.invocation.problem = std::move(problem);
    return any;
}

// The rules the game's options give, or what is wrong with them.
std::variant<AnyGameChoice, std::string> gameRules(const GameOptions& options) {
    if (!options.game) {
        return std::string("--game K/N is needed, the game of the wheel: for example --game 6/49");
    }
    std::optional<AnyGameChoice> rules = parseGame(*options.game);
    if (!rules) {
        return gameLimits(*options.game);
    }
    const int k = rules->pickSize;
    if (options.prizeFloor) {
        const auto floor = wholeNumber(*options.prizeFloor);
        if (!floor || *floor < 1 || *floor > k) {
            return "--prize-floor takes the lowest winning hit count, from 1 to " +
                   std::to_string(k) + ", not \"" + *options.prizeFloor + "\"";
        }
        rules->prizeFloor = *floor;
    }
    rules->passSizes = defaultPassSizes(k, rules->prizeFloor);
    if (options.passes) {
        const auto sizes = parsePasses(*options.passes, k, rules->prizeFloor);
        if (!sizes) {
            return "--passes takes up to three pass sizes, each from the prize floor " +
                   std::to_string(rules->prizeFloor) + " to " + std::to_string(k) +
                   ", largest first, separated by commas (as " + std::to_string(k) + "," +
                   std::to_string(k - 1) + "), not \"" + *options.passes + "\"";
        }
        rules->passSizes = *sizes;
    }
    return *rules;
}

}  // namespace

std::optional<AnyGameChoice> parseGame(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto pick = wholeNumber(text.substr(0, slash));
    const auto pool = wholeNumber(text.substr(slash + 1));
    if (!pick || !pool || *pick < anyGameFewestPicks || *pick > anyGameMostPicks ||
        *pool <= *pick || *pool > anyGameLargestPool) {
        return std::nullopt;
    }
    AnyGameChoice rules;
    rules.pickSize = *pick;
    rules.poolSize = *pool;
    rules.prizeFloor = defaultPrizeFloor(*pick);
    return rules;
}

AnyInvocation parseAnyArguments(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const GameOptions options = takeGameOptions(args, rest);
    // Help and version answer whatever else the line holds, as in every program.
    const Invocation general = parseArguments(rest);
    if (general.kind == Invocation::Kind::Help || general.kind == Invocation::Kind::Version) {
        return AnyInvocation{general, {}};
    }
    if (!options.problem.empty()) {
        return wrongLine(options.problem);
    }
    std::variant<AnyGameChoice, std::string> rules = gameRules(options);
    if (const std::string* problem = std::get_if<std::string>(&rules)) {
        return wrongLine(*problem);
    }
    AnyInvocation any;
    any.rules = std::get<AnyGameChoice>(std::move(rules));
    // --holes-below and --claim are bounded by the game's pick size.
    any.invocation = parseArguments(rest, any.rules.pickSize);
    switch (any.invocation.kind) {
        case Invocation::Kind::Check:
        case Invocation::Kind::Analyze:
        case Invocation::Kind::Draws:
        case Invocation::Kind::Wrong:
            return any;
        case Invocation::Kind::Window:
        case Invocation::Kind::AnalyzeDialog:
        case Invocation::Kind::Help:
        case Invocation::Kind::Version:
            break;
    }
    return wrongLine("there is no window: give --check FILE or --analyze FILE after --game " +
                     std::to_string(any.rules.pickSize) + "/" + std::to_string(any.rules.poolSize));
}

std::string anyUsageText() {
    const std::string name(program);
    const std::string indent(name.size() + 8, ' ');
    std::string text;
    text += "Usage: " + name + " --game K/N --check FILE [--json] [--passes a,b,c]\n";
    text += "       " + indent + "[--prize-floor F] [--engine reference|fast] [--threads N]\n";
    text += "       " + name + " --game K/N --analyze FILE [--json] [--holes-below G]\n";
    text += "       " + indent + "[--holes OUT.csv] [--all-numbers] [--report OUT.html]\n";
    text += "       " + indent + "[--claim T/M] [--passes a,b,c] [--prize-floor F]\n";
    text += "       " + indent + "[--engine reference|fast] [--threads N]\n";
    text += "       " + name + " --game K/N --fill T/M FILE | --trim T/M FILE | --build T/M\n";
    text += "       " + indent + "[--numbers LIST] --out NEW.txt [--seconds S] [--seed X]\n";
    text += R"(
Checks an abbreviated system (a wheel) for any lotto game in which K numbers are
drawn from 1 to N: a text file of combinations, one per line, each preceded by
its combination number. It reads the file by the same rules as sysproof and
sysproof6 and answers as they do; it has no window.

  --game K/N        the game: K from 3 to 7 numbers on a line, drawn from 1 to N,
                    N from K+1 to 90 (to 69 for 7 numbers); for example 6/49,
                    5/35, 6/45, 5/90, 6/90, 7/35, and 7/39 or 6/60 as sysproof
                    and sysproof6 check them
  --prize-floor F   the lowest winning hit count, from 1 to K; by default half
                    the line rounded up (4 in 7/39, 3 in 6/49 and in 5/35)
  --passes a,b,c    the sizes of the sets of good numbers the passes test, up to
                    three, each from F to K, largest first; by default K, K-1
                    and K-2, leaving out any below F
  --check FILE      read FILE and test it pass by pass, each pass stopping at
                    its first bad set, and print what was found
  --analyze FILE    read FILE and go through every set of drawn numbers with no
                    stop: the guarantee, the odds of each prize in a real draw,
                    every hole and the numbers' spread

With --check or --analyze:
  --json            print it as one JSON object
  --engine KIND     fast (the default) or reference, the literal algorithm
  --threads N       threads of the fast engine; 0 (the default) uses every core

With --analyze only:
  --holes-below G   a set whose best line holds fewer than G of its numbers is a
                    hole; G defaults to the prize floor
  --holes OUT.csv   write every hole to OUT.csv, one per row, for a spreadsheet
  --all-numbers     go through every number from 1 to the highest, not only the
                    numbers the lines use
  --report OUT.html write the report with its charts as one web page
  --claim T/M       judge one claim, "T if M": at least T numbers on one line
                    whenever M drawn numbers are among the wheel's; M is one of
                    the pass sizes, and the exit status is 1 when it fails

@WHEEL@  --help, -h        show this text
  --version         show the version

Examples:
  sysproof-any --game 6/49 --check wheel.txt
  sysproof-any --game 5/35 --analyze wheel.txt --report wheel.html
  sysproof-any --game 6/90 --check wheel.txt --passes 6,5 --json

Exit status: 0 when it ran (and a claim holds), 1 when the file held no valid
line or a claim fails, 2 when the file cannot be read, an output file is refused
or cannot be made or the arguments are wrong (a game out of the limits too), 3
when the memory for the system cannot be had or the file holds more than
@LIMIT@ valid lines, 4 when the answer or an output file cannot be written whole.
)";
    text.replace(text.find("@LIMIT@"), 7, std::to_string(growingStoreLineLimit));
    text.replace(text.find("@WHEEL@"), 7, wheelUsageText(name + " --game 6/49"));
    return text;
}

}  // namespace sysproof
