#pragma once

// The shape of a lotto game as a player names it: K numbers drawn from 1..N, and maybe
// B more drawn after them, either bonus numbers from the N - K left in the same pool
// ("6/59+1": a line holds K numbers, the bonus only splits the prizes) or extra numbers
// from a second pool 1..M ("5/50+2/12": a line holds K main numbers, then B extras).

#include <string>
#include <string_view>
#include <variant>

namespace sysproof {

// The limits of a game's spelling; the engines may refuse more (a pool too large for
// their pick size), and say so in their own words.
inline constexpr int gameShapeFewestPicks = 3;
inline constexpr int gameShapeMostPicks = 7;
inline constexpr int gameShapeLargestPool = 90;
inline constexpr int gameShapeMostExtras = 3;
inline constexpr int gameShapeLargestSecondPool = 50;

struct GameShape {
    int pickSize = 0;    // K
    int poolSize = 0;    // N
    int extraCount = 0;  // B: 0 in a game of K/N alone
    int secondPool = 0;  // M: 0 when the extras are bonus numbers from the main pool

    bool hasExtras() const { return extraCount > 0; }
    bool hasSecondPool() const { return secondPool > 0; }
    // The numbers one line of a system holds: the extras too in a second-pool game.
    int lineNumbers() const { return pickSize + (hasSecondPool() ? extraCount : 0); }
    // The numbers a draw's extras come from: the second pool, or what the main draw left.
    int extraPool() const { return hasSecondPool() ? secondPool : poolSize - pickSize; }

    bool operator==(const GameShape&) const = default;
};

// "6/49", "6/59+1", "5/50+2/12", as --game spells them.
std::string gameSpelling(const GameShape& shape);

// "6 of 49", "6 of 59 + 1", "5 of 50 + 2 of 12": the game as a player reads it.
std::string gameWords(const GameShape& shape);

// The shape a spelling names, or a sentence that says what is wrong with it, of the
// game as `subject` names it ("--game" on a command line, a field's words on the page).
std::variant<GameShape, std::string> parseGameShape(std::string_view text,
                                                    std::string_view subject = "--game");

}  // namespace sysproof
