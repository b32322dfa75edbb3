// The command line of the program of every game: the game and its rules, then what the
// built-in programs take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/any_arguments.h"

namespace sysproof {
namespace {

using Args = std::vector<std::string>;

// One accepted command line and the rules it must give: K, N, the fewest hits that win a prize,
// and the pass sizes from largest to smallest.
struct RulesCase {
    Args args;
    int pick;
    int pool;
    int floor;
    std::vector<int> passes;
};

// Without --passes the sizes run down from K, three at most, and stop at the floor: 7/39 with
// floor 4 gives 7, 6, 5, while --prize-floor 6 on 7/35 leaves 7, 6. A chosen list need not start
// at K. The row with --game last shows that the order of options does not matter: 3 and 2 are
// valid passes there because the floor of 2 counts, not the default 4 of a pick of 7.
TEST(AnyArguments, GameAndItsDefaultsAndChoices) {
    const RulesCase cases[] = {
        {{"--game", "7/39", "--check", "f"}, 7, 39, 4, {7, 6, 5}},
        {{"--game=6/60", "--check", "f"}, 6, 60, 3, {6, 5, 4}},
        {{"--game", "5/35", "--check", "f"}, 5, 35, 3, {5, 4, 3}},
        {{"--game", "6/49", "--analyze", "f", "--json"}, 6, 49, 3, {6, 5, 4}},
        // Passes below the floor are left out: 3/20 prizes from 2 hits.
        {{"--game", "3/20", "--check", "f"}, 3, 20, 2, {3, 2}},
        {{"--game", "7/35", "--prize-floor", "6", "--check", "f"}, 7, 35, 6, {7, 6}},
        {{"--game", "6/90", "--passes", "6,4", "--check", "f"}, 6, 90, 3, {6, 4}},
        {{"--check", "f", "--prize-floor=2", "--passes", "5,3,2", "--game", "7/90"},
         7,
         90,
         2,
         {5, 3, 2}},
        {{"--game", "4/5", "--check", "f"}, 4, 5, 2, {4, 3, 2}},
    };
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const AnyInvocation any = parseAnyArguments(c.args);
        // A refused line ends the whole test here, since its rules would mean nothing; the trace
        // above names the arguments that failed.
        ASSERT_NE(any.invocation.kind, Invocation::Kind::Wrong) << any.invocation.problem;
        EXPECT_EQ(any.rules.pickSize, c.pick);
        EXPECT_EQ(any.rules.poolSize, c.pool);
        EXPECT_EQ(any.rules.prizeFloor, c.floor);
        EXPECT_EQ(any.rules.passSizes, c.passes);
    }
}

struct WrongCase {
    Args args;
    std::string problem;  // the start of the sentence
};

TEST(AnyArguments, RefusesWhatNoGameOrRuleIs) {
    // The sentence stops after ", not " so that each row can add its own quoted value. The last
    // row, --game without a value, cuts those six characters off again.
    const std::string limits =
        "--game takes K/N, K numbers on a line drawn from 1 to N, with K "
        "from 3 to 7 and N from K+1 to 90, not ";
    // Each --passes row breaks one rule: 5,6 rises, 6,6 repeats, 6,5,4,3 has four sizes although 3
    // is still at the floor, and 6,2 goes below the floor of 3. For --holes-below the limit
    // follows the game, so 6 is too much for 5/35.
    const WrongCase cases[] = {
        {{"--check", "f"}, "--game K/N is needed"},
        {{"--game", "8/40", "--check", "f"}, limits + "\"8/40\""},
        {{"--game", "2/10", "--check", "f"}, limits + "\"2/10\""},
        {{"--game", "6/6", "--check", "f"}, limits + "\"6/6\""},
        {{"--game", "6/91", "--check", "f"}, limits + "\"6/91\""},
        {{"--game", "6-49", "--check", "f"}, limits + "\"6-49\""},
        {{"--game", "6/49x", "--check", "f"}, limits + "\"6/49x\""},
        {{"--game", "6/49", "--game", "5/35", "--check", "f"}, "--game is given twice"},
        {{"--game", "6/49", "--prize-floor", "7", "--check", "f"}, "--prize-floor takes"},
        {{"--game", "6/49", "--prize-floor", "0", "--check", "f"}, "--prize-floor takes"},
        {{"--game", "6/49", "--passes", "5,6", "--check", "f"}, "--passes takes"},
        {{"--game", "6/49", "--passes", "6,6", "--check", "f"}, "--passes takes"},
        {{"--game", "6/49", "--passes", "6,5,4,3", "--check", "f"}, "--passes takes"},
        {{"--game", "6/49", "--passes", "6,2", "--check", "f"}, "--passes takes"},
        {{"--game", "6/49", "--passes", "", "--check", "f"}, "--passes takes"},
        {{"--game", "6/49"}, "there is no window: give --check FILE or --analyze FILE"},
        {{"--game", "6/49", "wheel.txt"}, "there is no window"},
        {{"--game", "6/49", "--check"}, "--check needs the name of a system file"},
        {{"--game", "5/35", "--analyze", "f", "--holes-below", "6"}, "--holes-below takes"},
        {{"--game"}, limits.substr(0, limits.size() - 6)},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const AnyInvocation any = parseAnyArguments(c.args);
        ASSERT_EQ(any.invocation.kind, Invocation::Kind::Wrong);
        // Comparing only the start leaves the rest of a sentence free to change; a problem shorter
        // than the expected text still fails.
        EXPECT_EQ(any.invocation.problem.substr(0, c.problem.size()), c.problem);
    }
}

TEST(AnyArguments, HelpAndVersionAnswerWithoutAGame) {
    EXPECT_EQ(parseAnyArguments({"--help"}).invocation.kind, Invocation::Kind::Help);
    // The game 99/1 would be refused on its own, so this shows that help is answered before the
    // game is judged.
    EXPECT_EQ(parseAnyArguments({"--game", "99/1", "-h"}).invocation.kind, Invocation::Kind::Help);
    EXPECT_EQ(parseAnyArguments({"--version"}).invocation.kind, Invocation::Kind::Version);
    // After "--" everything is a file name, an option's name too.
    const AnyInvocation file = parseAnyArguments({"--game", "6/49", "--check", "--", "--game"});
    EXPECT_EQ(file.invocation.kind, Invocation::Kind::Wrong);
}

}  // namespace
}  // namespace sysproof
