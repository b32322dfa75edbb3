/*
 * Handles the command line of the program that takes its game as an argument. parseGame turns a
 * text such as 6/49 into the rules of a game, or into nothing if it is malformed or out of range.
 * parseAnyArguments leaves the reading of the whole line to the shared parser, telling it which
 * program is asking. anyUsageText composes the help, filling in the program name, the line limit
 * and the wheel options from their own definitions.
 */
#include "ui/headless/any_arguments.h"

#include "ui/headless/option_table.h"
#include "ui/headless/option_values.h"
#include "ui/headless/wheel_arguments.h"

namespace sysproof {
namespace {

constexpr std::string_view program = AnyGame::programName;

}  // namespace

// Splits at the first slash, so 7/39 gives a pick of 7 and a pool of 39. A text without a slash
// gives nullopt, as does a side that yields no number within its bounds; the caller gets no reason
// for the refusal.
std::optional<AnyGameChoice> parseGame(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto pick = wholeNumberFrom(text.substr(0, slash), anyGameFewestPicks, anyGameMostPicks);
    const auto pool = wholeNumberFrom(text.substr(slash + 1), 1, anyGameLargestPool);
    // The order matters: the two values are compared only once both are known to exist. The pool
    // must be larger than the pick, so 6/6 is refused and 6/7 is the smallest pool for six
    // numbers.
    if (!pick || !pool || *pool <= *pick) {
        return std::nullopt;
    }
    AnyGameChoice rules;
    rules.pickSize = *pick;
    rules.poolSize = *pool;
    // The floor follows from the pick size alone; the pool has no part in it.
    rules.prizeFloor = defaultPrizeFloor(*pick);
    return rules;
}

AnyInvocation parseAnyArguments(const std::vector<std::string>& args) {
    // --holes-below and --claim are bounded by the game's pick size, which --game gives.
    return parseCommandLine(args, Program::anyGame, maxPickSize);
}

std::string anyUsageText() {
    // A copy as std::string, because the pieces below are joined with + and a string_view does not
    // offer that with a literal.
    const std::string name(program);
    // The 8 is the length of " --game " with both its spaces. Together with the 7 spaces that
    // match "Usage: ", it puts continuation lines under the K of K/N: a name of 12 letters gives 7
    // + 12 + 8 = 27 columns.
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
    // A raw string, so line breaks and quotes appear in the help just as typed here. The break
    // right after the opening parenthesis makes the blank line below the usage lines. The two
    // words between @ signs are markers replaced further down, and each must occur exactly once,
    // since only the first occurrence is replaced.
    text += R"(
Checks an abbreviated system (a wheel) for any lotto game in which K numbers are
drawn from 1 to N: a text file of combinations, one per line, each preceded by
its combination number. It reads the file by the same rules as sysproof and
sysproof6 and answers as they do; it has no window.

  --game K/N        the game: K from 3 to 7 numbers on a line, drawn from 1 to N,
                    N from K+1 to 90 (to 69 for 7 numbers); for example 6/49,
                    5/35, 6/45, 5/90, 6/90, 7/35, and 7/39 or 6/60 as sysproof
                    and sysproof6 check them; K/N+B adds B bonus numbers (1 to 3)
                    drawn from the rest of the pool (6/59+1), K/N+B/M B numbers
                    from a second pool 1..M, M up to 50, that follow the K main
                    numbers on every line (5/50+2/12)
  --prizes TIERS    the prize tiers best first, apart by commas: k+b is exactly
                    k main and b bonus or extra numbers on one line, k is k+0,
                    k+* is k main with any extras (5+2,5+1,5,4+2,...); by
                    default the game's own tiers where it is a common game,
                    else K down to F, each split by the extras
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
    // The 7 is the length of the marker, so renaming it means changing the count as well. If the
    // marker were gone from the text, find would return npos and replace would throw
    // std::out_of_range. Taking the number from the constant keeps the help in step with the
    // limit.
    text.replace(text.find("@LIMIT@"), 7, std::to_string(growingStoreLineLimit));
    // This marker stands directly before --help on the same line, so the inserted text has to end
    // with its own line break for --help to start a new one. The prefix handed over includes a
    // sample game because this program's commands name one.
    text.replace(text.find("@WHEEL@"), 7, wheelUsageText(name + " --game 6/49"));
    return text;
}

}  // namespace sysproof
