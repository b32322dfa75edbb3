/*
 * Turns the text of a --prizes list into tiers and back, and refuses a list the game cannot pay
 * by. parsePrizeTiers cuts the text at the commas, has parseTier check each item against the game,
 * then holds it against the tiers before it, and last has rankingProblem check the order of the
 * whole list. The first problem found ends the work and comes back as a sentence in place of the
 * tiers. The functions share no state: a tier's rank is its position in the vector.
 */
#include "core/prize_tiers.h"

#include <algorithm>

#include "core/whole_number.h"

namespace sysproof {
namespace {

// The result is a view into the same characters, so it is valid only as long as they are; text of
// blanks alone comes back empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string hitsLabel(int main, int extras) {
    return tierLabel(PrizeTier{main, extras});
}

std::string listFormat(std::string_view given) {
    return "--prizes takes the prize tiers best first, apart by commas, each k+b (exactly k "
           "main and b extra numbers on one line), k (the same as k+0) or k+* (k main and any "
           "extras), as 5+2,5+1,5,4+2; not \"" +
           std::string(given) + "\"";
}

// One item of the list, or why it is no tier of the game.
std::variant<PrizeTier, std::string> parseTier(std::string_view item, std::string_view list,
                                               const GameShape& shape) {
    const std::size_t plus = item.find('+');
    // Without a plus sign, find gives npos and substr(0, npos) is the whole item, so "5" keeps the
    // 0 extras set below and equals "5+0".
    const auto main = wholeNumber(item.substr(0, plus));
    if (!main) {
        return listFormat(list);
    }
    PrizeTier tier{*main, 0};
    if (plus != std::string_view::npos) {
        const std::string_view extras = item.substr(plus + 1);
        const auto count = wholeNumber(extras);
        if (extras == "*") {
            tier.extraHits = anyExtraHits;
        } else if (count) {
            tier.extraHits = *count;
        } else {
            return listFormat(list);
        }
    }
    const std::string game = gameSpelling(shape);
    const std::string label = tierLabel(tier);
    if (tier.mainHits > shape.pickSize) {
        return "--prizes: " + label + " needs more main numbers than the " +
               std::to_string(shape.pickSize) + " of a line of " + game;
    }
    // anyExtraHits is -1 and passes this test, so k+* is accepted even in a game that draws no
    // extras, where k+0 is the one pair it can match.
    if (tier.extraHits > shape.extraCount) {
        if (!shape.hasExtras()) {
            return "--prizes: " + label + " needs extra numbers, and " + game +
                   " draws none (give the game as K/N+B or K/N+B/M)";
        }
        return "--prizes: " + label + " needs more extra numbers than the " +
               std::to_string(shape.extraCount) + " that " + game + " draws";
    }
    // The test is <= 0 so that it catches 0+* as well as 0+0, since both match a line without
    // hits; 0+1 goes through.
    if (tier.mainHits == 0 && tier.extraHits <= 0) {
        return "--prizes: " + label + " would pay a line that holds no drawn number";
    }
    // The upper bounds are checked above, so this catches a sum past K where the bonus comes from
    // the main pool: with 6 numbers a line and one bonus, 6+1 would need seven places.
    if (tier.extraHits != anyExtraHits && !hitsPossible(shape, tier.mainHits, tier.extraHits)) {
        return "--prizes: " + label + " cannot happen in " + game + ": a line holds " +
               std::to_string(shape.pickSize) + " numbers, main and bonus together";
    }
    return tier;
}

// Nothing a line can hold more of may win less: a pair of hits with at least as many
// main and extra numbers as a winning pair wins a tier at least as good. The sentence
// for the first pair that does not, or "" when none.
std::string rankingProblem(const std::vector<PrizeTier>& tiers, const GameShape& shape) {
    const TierTable table(tiers);
    // Worse tiers have larger places; no prize is the worst of all.
    const auto place = [&](int main, int extras) {
        const int tier = table.tierOf(main, extras);
        // One past the last place, so a pair without a tier ranks behind every listed one.
        return tier == TierTable::noTier ? static_cast<int>(tiers.size()) : tier;
    };
    for (int main = shape.pickSize; main >= 0; --main) {
        for (int extras = shape.extraCount; extras >= 0; --extras) {
            if (!hitsPossible(shape, main, extras)) {
                continue;
            }
            // These lesser pairs need no hitsPossible test: taking hits away from a pair a line
            // can hold leaves a pair it can hold.
            for (int lessMain = main; lessMain >= 0; --lessMain) {
                for (int lessExtras = extras; lessExtras >= 0; --lessExtras) {
                    // Equal places are fine, as one k+* tier takes several pairs. For "5,5+2" in a
                    // game of 5 numbers and 2 extras, 5+2 has place 1; 5+1 has no tier and place
                    // 2, so it is passed over; 5+0 has place 0, below 1, and is reported.
                    if ((lessMain == main && lessExtras == extras) ||
                        place(lessMain, lessExtras) >= place(main, extras)) {
                        continue;
                    }
                    const std::string more = hitsLabel(main, extras);
                    const std::string less = hitsLabel(lessMain, lessExtras);
                    const std::string wins =
                        table.tierOf(main, extras) == TierTable::noTier
                            ? " would win nothing"
                            : " would win " +
                                  tierLabel(
                                      tiers[static_cast<std::size_t>(table.tierOf(main, extras))]);
                    return "--prizes lists the tiers best first, and there a line with " + more +
                           wins + ", less than one with " + less +
                           "; list every better tier before a worse one";
                }
            }
        }
    }
    return "";
}

}  // namespace

std::string tierLabel(const PrizeTier& tier) {
    std::string text = std::to_string(tier.mainHits);
    if (tier.extraHits == anyExtraHits) {
        text += "+*";
    } else if (tier.extraHits > 0) {
        text += '+';
        text += std::to_string(tier.extraHits);
    }
    return text;
}

std::vector<PrizeTier> defaultPrizeTiers(const GameShape& shape, int prizeFloor) {
    std::vector<PrizeTier> tiers;
    // With 6 numbers, one bonus from the main pool and a floor of 5 this gives 6, 5+1, 5, as 6+1
    // is left out. A floor above pickSize gives an empty list.
    for (int main = shape.pickSize; main >= prizeFloor && main >= 0; --main) {
        for (int extras = shape.extraCount; extras >= 0; --extras) {
            if (hitsPossible(shape, main, extras)) {
                tiers.push_back(PrizeTier{main, extras});
            }
        }
    }
    return tiers;
}

std::variant<std::vector<PrizeTier>, std::string> parsePrizeTiers(std::string_view text,
                                                                  const GameShape& shape) {
    std::vector<PrizeTier> tiers;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        // At the last item comma is npos and substr takes all that is left. A trailing comma still
        // leads to one more item, an empty one. The full text goes along because the format
        // message quotes it.
        auto tier = parseTier(trimmed(rest.substr(0, comma)), text, shape);
        if (const std::string* problem = std::get_if<std::string>(&tier)) {
            return *problem;
        }
        const PrizeTier added = std::get<PrizeTier>(tier);
        // A tier whose every pair of hits an earlier tier already takes is never won.
        bool reachable = false;
        // One free pair is enough: with two extras, 4+* after 4+2 still wins at 4+1 and 4+0, while
        // 4+1 after 4+* has nothing left.
        for (int extras = 0; extras <= shape.extraCount; ++extras) {
            if (!added.matches(added.mainHits, extras) ||
                !hitsPossible(shape, added.mainHits, extras)) {
                continue;
            }
            reachable = reachable || std::none_of(tiers.begin(), tiers.end(), [&](const auto& t) {
                            return t.matches(added.mainHits, extras);
                        });
        }
        if (!reachable) {
            const std::string label = tierLabel(added);
            // A repeated tier is always unreachable, so looking for it here finds every repeat,
            // "5" after "5+0" included; the other message is for a different tier that is already
            // covered.
            if (std::find(tiers.begin(), tiers.end(), added) != tiers.end()) {
                return "--prizes lists " + label + " twice; give each tier once";
            }
            return "--prizes: no line can win " + label + ", as the tiers before it take " +
                   "every line it matches";
        }
        tiers.push_back(added);
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // This waits for the complete list, which alone tells whether a pair wins a worse tier or
    // nothing at all, as the sentence must say.
    std::string problem = rankingProblem(tiers, shape);
    if (!problem.empty()) {
        return problem;
    }
    return tiers;
}

std::string tierListText(std::span<const PrizeTier> tiers) {
    std::string text;
    for (const PrizeTier& tier : tiers) {
        if (!text.empty()) {
            text += ',';
        }
        text += tierLabel(tier);
    }
    return text;
}

int mainPrizeFloor(std::span<const PrizeTier> tiers) {
    // One more than any line can hold stands for "none found"; an empty list returns this value.
    int floor = gameShapeMostPicks + 1;
    int fewest = gameShapeMostPicks + 1;
    for (const PrizeTier& tier : tiers) {
        // True for k+0 and for k+*, the two forms that pay without an extra.
        if (tier.matches(tier.mainHits, 0)) {
            floor = std::min(floor, tier.mainHits);
        }
        fewest = std::min(fewest, tier.mainHits);
    }
    if (floor <= gameShapeMostPicks) {
        return floor;
    }
    // Reached when every tier needs extras: 2+1 and 0+1 have a fewest of 0, which is raised to 1.
    return std::max(1, fewest);
}

}  // namespace sysproof
