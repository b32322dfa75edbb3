#pragma once

// A game as a run-time value: what the window, the reports and the command line need to
// know of it. The engine keeps its compile-time profile for speed; everything above it
// takes one of these, made from the profile by gameOf, or for a game chosen on the
// command line from its rules (session/any_game_session.h). The lists are views: a
// built-in game's point into its profile, a run-time game's into the session that made
// it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/game_shape.h"
#include "core/lottery_profile.h"
#include "core/prize_tiers.h"

namespace sysproof {

// std::ranges::equal, which the C++ library of emscripten 3.1.6 lacks.
template <class T>
constexpr bool equalLists(std::span<const T> a, std::span<const T> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

struct Game {
    std::string_view programName;
    std::string_view gameLabel;  // "7/39"
    int pickSize = 0;
    int poolSize = 0;
    std::int32_t storeCapacity = 0;
    std::span<const int> passSizes;  // run order, largest first
    int prizeFloor = 0;              // the lowest winning hit count
    std::span<const int> winLevels;  // the grid's rows, top first: pickSize - 1 down to the floor

    std::string_view formatHelpText;
    std::array<std::string_view, 3> exampleLines{};
    std::string_view passPlanText;
    std::string_view limitationText;
    std::span<const std::string_view> passTitles;  // one per pass
    std::span<const std::string_view> winLabels;   // one per win level
    // A game with a second pool: extraCount numbers from 1..secondPool after the main
    // numbers of each line. 0 and 0 in every other game.
    int extraCount = 0;
    int secondPool = 0;
    // A game with bonus numbers drawn from the main pool after the main numbers: how many.
    // Lines hold the main numbers alone. 0 in every other game.
    int bonusCount = 0;
    // The prizes, best first; empty: the main hits from pickSize down to prizeFloor.
    std::span<const PrizeTier> prizeTiers{};

    int lineNumbers() const { return pickSize + extraCount; }
    // What a draw of the game holds.
    GameShape shape() const {
        return GameShape{pickSize, poolSize, secondPool > 0 ? extraCount : bonusCount, secondPool};
    }

    constexpr bool operator==(const Game& other) const {
        return programName == other.programName && gameLabel == other.gameLabel &&
               pickSize == other.pickSize && poolSize == other.poolSize &&
               storeCapacity == other.storeCapacity && prizeFloor == other.prizeFloor &&
               equalLists(passSizes, other.passSizes) && equalLists(winLevels, other.winLevels) &&
               formatHelpText == other.formatHelpText && exampleLines == other.exampleLines &&
               passPlanText == other.passPlanText && limitationText == other.limitationText &&
               equalLists(passTitles, other.passTitles) && equalLists(winLabels, other.winLabels) &&
               extraCount == other.extraCount && secondPool == other.secondPool &&
               bonusCount == other.bonusCount && equalLists(prizeTiers, other.prizeTiers);
    }
};

template <class P>
constexpr Game gameOf() {
    return Game{P::programName,    P::gameLabel,    P::pickSize,     P::poolSize,
                P::storeCapacity,  P::passSizes,    P::prizeFloor,   P::winLevels,
                P::formatHelpText, P::exampleLines, P::passPlanText, P::limitationText,
                P::passTitles,     P::winLabels};
}

// The odds of a real draw need a pass of every size above the floor (the floor itself
// is counted from the lines): those of K down to F + 1 that passSizes lacks, largest
// first, which the analysis runs after the passes asked for.
inline std::vector<int> oddsPassSizes(int pickSize, int prizeFloor,
                                      std::span<const int> passSizes) {
    std::vector<int> sizes;
    for (int size = pickSize; size > prizeFloor; --size) {
        if (std::find(passSizes.begin(), passSizes.end(), size) == passSizes.end()) {
            sizes.push_back(size);
        }
    }
    return sizes;
}

// Every pass an analysis of the game runs, in its order: the game's passes, then those
// its odds need besides.
inline std::vector<int> analysisPassSizes(const Game& game) {
    std::vector<int> sizes(game.passSizes.begin(), game.passSizes.end());
    for (const int size : oddsPassSizes(game.pickSize, game.prizeFloor, game.passSizes)) {
        sizes.push_back(size);
    }
    return sizes;
}

// What a line of the game wins, best first: its own tiers, or the main hits from the
// pick size down to the prize floor.
inline std::vector<PrizeTier> prizeTiersOf(const Game& game) {
    if (!game.prizeTiers.empty()) {
        return {game.prizeTiers.begin(), game.prizeTiers.end()};
    }
    return defaultPrizeTiers(game.shape(), game.prizeFloor);
}

}  // namespace sysproof
