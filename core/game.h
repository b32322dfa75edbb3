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

#include "core/lottery_profile.h"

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

    int lineNumbers() const { return pickSize + extraCount; }

    constexpr bool operator==(const Game& other) const {
        return programName == other.programName && gameLabel == other.gameLabel &&
               pickSize == other.pickSize && poolSize == other.poolSize &&
               storeCapacity == other.storeCapacity && prizeFloor == other.prizeFloor &&
               equalLists(passSizes, other.passSizes) && equalLists(winLevels, other.winLevels) &&
               formatHelpText == other.formatHelpText && exampleLines == other.exampleLines &&
               passPlanText == other.passPlanText && limitationText == other.limitationText &&
               equalLists(passTitles, other.passTitles) && equalLists(winLabels, other.winLabels) &&
               extraCount == other.extraCount && secondPool == other.secondPool;
    }
};

template <class P>
constexpr Game gameOf() {
    return Game{P::programName,    P::gameLabel,    P::pickSize,     P::poolSize,
                P::storeCapacity,  P::passSizes,    P::prizeFloor,   P::winLevels,
                P::formatHelpText, P::exampleLines, P::passPlanText, P::limitationText,
                P::passTitles,     P::winLabels};
}

}  // namespace sysproof
