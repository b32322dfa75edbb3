// The prize tiers: the default list, a --prizes list read best first with a sentence for
// each mistake, the first tier a pair of hits matches, and the presets' tiers, facts of
// their games.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/game_presets.h"
#include "core/prize_tiers.h"

namespace sysproof {
namespace {

// Takes prize lists through parsePrizeTiers for a given game, which returns either the tiers in
// listed order or one sentence about the first mistake it reports. The tiers are then checked
// through what is made from them: their text by tierListText, the floor by mainPrizeFloor and the
// matching by TierTable. Default lists are also parsed again, which ties defaultPrizeTiers to the
// rules of a typed list, and the presets are looked up by their game's shape.
GameShape shapeOf(const std::string& text) {
    // Throws std::bad_variant_access if the text is no game, so a mistyped game in a table fails
    // its test here.
    return std::get<GameShape>(parseGameShape(text));
}

// Both arguments are strings, and the list comes first while the tables name the game first;
// swapped arguments would still compile.
std::variant<std::vector<PrizeTier>, std::string> prizes(const std::string& list,
                                                         const std::string& game) {
    return parsePrizeTiers(list, shapeOf(game));
}

struct DefaultCase {
    std::string game;
    int floor;
    std::string tiers;
};

// In 6/59+1 a line holds 6 numbers, so 6 main hits leave no place for the bonus and the list goes
// from 6 to 5+1. In 4/15+2 the same limit rules out 3+2, which would need 5 places. In 5/50+2/12
// each main level gets +2, +1 and none.
TEST(PrizeTiers, DefaultListSplitsEachMainLevelByTheExtrasALineCanHold) {
    const DefaultCase cases[] = {
        {"6/49", 3, "6,5,4,3"},
        {"7/39", 4, "7,6,5,4"},
        {"3/12", 1, "3,2,1"},
        // A bonus from the same pool takes one of the line's places.
        {"6/59+1", 3, "6,5+1,5,4+1,4,3+1,3"},
        {"4/15+2", 3, "4,3+1,3"},
        {"4/15+1", 1, "4,3+1,3,2+1,2,1+1,1"},
        // A second pool's extras are always there besides the main numbers.
        {"5/50+2/12", 3, "5+2,5+1,5,4+2,4+1,4,3+2,3+1,3"},
        {"3/12+1/4", 2, "3+1,3,2+1,2"},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.game);
        const auto tiers = defaultPrizeTiers(shapeOf(c.game), c.floor);
        EXPECT_EQ(tierListText(tiers), c.tiers);
        // The default list is a list --prizes takes, and its floor is the floor asked for.
        const auto parsed = prizes(c.tiers, c.game);
        ASSERT_TRUE(std::holds_alternative<std::vector<PrizeTier>>(parsed))
            << std::get<std::string>(parsed);
        // Compares the tiers themselves, as two different lists of tiers could still print alike.
        EXPECT_EQ(std::get<std::vector<PrizeTier>>(parsed), tiers);
        EXPECT_EQ(mainPrizeFloor(tiers), c.floor);
    }
}

struct ListCase {
    std::string game;
    std::string list;
    std::string labels;  // the tiers read back, k+0 as k
    // The fewest main numbers that win without extras, so 2+1, 1+1 and 0+1 do not lower the 3 of
    // the 5/69+1/26 list. If each tier needs extras, it is the fewest main numbers above 0, which
    // is why the list ending in 1+1,0+1 gives 1.
    int floor;           // of the main numbers
};

// Best first binds only pairs where one has at least as many main and as many extra hits as the
// other. So 3+2 may stand before 4, as neither covers the other, while 5+1 before 5+2 is refused
// in the next test.
TEST(PrizeTiers, ReadsListsBestFirst) {
    const ListCase cases[] = {
        {"5/50+2/12", "5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2",
         "5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2", 2},
        {"5/50+2/12", "5+2, 5+1 ,5+0,4+*", "5+2,5+1,5,4+*", 4},
        {"5/69+1/26", "5+1,5,4+1,4,3+1,3,2+1,1+1,0+1", "5+1,5,4+1,4,3+1,3,2+1,1+1,0+1", 3},
        {"6/59+1", "6,5+1,5,4+*,3+*,2+*", "6,5+1,5,4+*,3+*,2+*", 2},
        // 5+* holds 5+2 too, which a line of 6 numbers cannot: nothing is out of order.
        {"6/45+2", "6,5+1,5+*,4+*", "6,5+1,5+*,4+*", 4},
        {"6/49", "6,5,4,3,2", "6,5,4,3,2", 2},
        {"6/49", "6+*,5+0", "6+*,5", 5},
        // Only tiers that need the extras: the verdicts start at the fewest main hits.
        {"5/50+2/12", "5+2", "5+2", 5},
        {"5/69+1/26", "5+1,4+1,3+1,2+1,1+1,0+1", "5+1,4+1,3+1,2+1,1+1,0+1", 1},
        // A tier after a k+* that still takes what the k+* leaves.
        {"5/50+2/12", "5+*,4+2,4+*", "5+*,4+2,4+*", 4},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.game + " " + c.list);
        // Reading drops blanks around a tier and turns 5+0 into 5, so labels can differ from the
        // list given.
        const auto parsed = prizes(c.list, c.game);
        ASSERT_TRUE(std::holds_alternative<std::vector<PrizeTier>>(parsed))
            << std::get<std::string>(parsed);
        const auto& tiers = std::get<std::vector<PrizeTier>>(parsed);
        EXPECT_EQ(tierListText(tiers), c.labels);
        EXPECT_EQ(mainPrizeFloor(tiers), c.floor);
    }
}

struct WrongCase {
    std::string game;
    std::string list;
    std::string problem;
};

// Some lists break two rules and so fix which sentence wins. In "5+1,5+2,5+2" the order is wrong
// too, yet the repeat is reported; in "5+2,5+1,5+2" the last tier could not be won either, and
// again the repeat is named.
TEST(PrizeTiers, SaysWhatIsWrongWithAList) {
    // The sentence for a list that cannot be read as tiers at all; it quotes the whole list, not
    // the piece that failed.
    const auto format = [](const std::string& list) {
        return "--prizes takes the prize tiers best first, apart by commas, each k+b (exactly k "
               "main and b extra numbers on one line), k (the same as k+0) or k+* (k main and "
               "any extras), as 5+2,5+1,5,4+2; not \"" +
               list + "\"";
    };
    const WrongCase cases[] = {
        {"5/50+2/12", "", format("")},
        {"5/50+2/12", "5+2,,5+1", format("5+2,,5+1")},
        {"5/50+2/12", "5+2,", format("5+2,")},
        {"5/50+2/12", "5+", format("5+")},
        {"5/50+2/12", "+2", format("+2")},
        {"5/50+2/12", "5+2+1", format("5+2+1")},
        {"5/50+2/12", "five", format("five")},
        {"5/50+2/12", "5-2", format("5-2")},
        {"5/50+2/12", "-1+1", format("-1+1")},
        {"5/50+2/12", "6+2",
         "--prizes: 6+2 needs more main numbers than the 5 of a line of "
         "5/50+2/12"},
        {"5/50+2/12", "5+3",
         "--prizes: 5+3 needs more extra numbers than the 2 that 5/50+2/12 "
         "draws"},
        {"6/49", "6,5+1",
         "--prizes: 5+1 needs extra numbers, and 6/49 draws none (give the "
         "game as K/N+B or K/N+B/M)"},
        {"5/50+2/12", "5+2,0", "--prizes: 0 would pay a line that holds no drawn number"},
        {"5/50+2/12", "5+2,0+*", "--prizes: 0+* would pay a line that holds no drawn number"},
        {"6/59+1", "6+1,6",
         "--prizes: 6+1 cannot happen in 6/59+1: a line holds 6 numbers, "
         "main and bonus together"},
        {"5/50+2/12", "5+2,5+1,5+2", "--prizes lists 5+2 twice; give each tier once"},
        {"5/50+2/12", "5+1,5+2,5+2", "--prizes lists 5+2 twice; give each tier once"},
        {"5/50+2/12", "5+*,5+1",
         "--prizes: no line can win 5+1, as the tiers before it take "
         "every line it matches"},
        {"6/59+1", "6,5+*,5+1",
         "--prizes: no line can win 5+1, as the tiers before it take "
         "every line it matches"},
        {"5/50+2/12", "5+1,5+2",
         "--prizes lists the tiers best first, and there a line with 5+2 would win 5+2, less "
         "than one with 5+1; list every better tier before a worse one"},
        {"6/49", "5,6",
         "--prizes lists the tiers best first, and there a line with 6 would win 6, less than "
         "one with 5; list every better tier before a worse one"},
        // Every tier above the lowest is listed: more hits never win nothing.
        {"6/49", "6,4",
         "--prizes lists the tiers best first, and there a line with 5 would win nothing, "
         "less than one with 4; list every better tier before a worse one"},
        {"5/69+1/26", "5+1,5,4+1,4,0+1",
         "--prizes lists the tiers best first, and there a line with 3+1 would win nothing, "
         "less than one with 0+1; list every better tier before a worse one"},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.game + " " + c.list);
        // The problems are compared whole, so rewording a message in the parser means changing it
        // here as well.
        const auto parsed = prizes(c.list, c.game);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.problem);
    }
}

// The order of the list decides between tiers that overlap: 4 main and 2 extra hits match both 4+2
// and 4+*, and win tier 1 because 4+2 is listed before 4+*. With 4+1 only 4+* is left, tier 2.
TEST(PrizeTiers, EachPairOfHitsWinsTheFirstListedTierItMatches) {
    const auto tiers = std::get<std::vector<PrizeTier>>(prizes("5+*,4+2,4+*,3+2,3+1", "5/50+2/12"));
    const TierTable table(tiers);
    struct Hits {
        int main;
        int extras;
        // The tier's place in the list counted from 0, or noTier when the list pays nothing for
        // these hits, as for 3+0 here.
        int tier;
    };
    const Hits cases[] = {
        {5, 0, 0},
        {5, 2, 0},
        {4, 2, 1},
        {4, 1, 2},
        {4, 0, 2},
        {3, 2, 3},
        {3, 1, 4},
        {3, 0, TierTable::noTier},
        {0, 0, TierTable::noTier},
    };
    for (const Hits& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "+" + std::to_string(c.extras));
        EXPECT_EQ(table.tierOf(c.main, c.extras), c.tier);
    }
}

struct PresetCase {
    std::string game;
    // How many tiers the preset lists; best and lowest are the labels of its first and last.
    std::size_t tiers;
    std::string best;
    std::string lowest;
    // Not always the main count of the lowest tier: 6/45+2 ends in 1+2, but its floor is 4.
    int floor;
};

TEST(GamePresets, EveryPresetReadsWithItsGamesTiers) {
    const PresetCase cases[] = {
        {"6/59+1", 6, "6", "2+*", 2},      {"6/49+1", 7, "6", "2", 2},
        {"6/45+2", 8, "6", "1+2", 4},      {"7/50+1", 7, "7", "3", 3},
        {"5/50+2/12", 13, "5+2", "2", 2},  {"5/69+1/26", 9, "5+1", "0+1", 3},
        {"5/70+1/25", 9, "5+1", "0+1", 3}, {"7/35+1/20", 9, "7+1", "2+1", 5},
    };
    // Each entry of the list read: none left out for a mistake in it.
    ASSERT_EQ(tieredGamePresets().size(), std::size(cases));
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.game);
        const GamePreset* preset = findGamePreset(shapeOf(c.game));
        // Has to stop the test on null, since the checks below read through the pointer.
        ASSERT_NE(preset, nullptr);
        ASSERT_EQ(preset->tiers.size(), c.tiers);
        EXPECT_EQ(tierLabel(preset->tiers.front()), c.best);
        EXPECT_EQ(tierLabel(preset->tiers.back()), c.lowest);
        EXPECT_EQ(mainPrizeFloor(preset->tiers), c.floor);
    }
    // The lookup goes by the whole shape: 6/49 is not found although 6/49+1 is a preset, and
    // 5/50+2/11 misses 5/50+2/12 by its second pool alone.
    EXPECT_EQ(findGamePreset(shapeOf("6/49")), nullptr);
    EXPECT_EQ(findGamePreset(shapeOf("5/50+2/11")), nullptr);
}

}  // namespace
}  // namespace sysproof
