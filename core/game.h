#pragma once

// A game as a run-time value: what the window, the reports and the command line need to
// know of it. The engine keeps its compile-time profile for speed; everything above it
// takes one of these, made from the profile by gameOf.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/lottery_profile.h"

namespace sysproof {

struct Game {
    std::string_view programName;
    std::string_view gameLabel;  // "7/39"
    int pickSize = 0;
    int poolSize = 0;
    std::int32_t storeCapacity = 0;
    std::array<int, 3> passSizes{};  // run order
    int prizeFloor = 0;              // the lowest winning hit count
    std::array<int, 3> winLevels{};  // the grid's rows, top first

    std::string_view formatHelpText;
    std::array<std::string_view, 3> exampleLines{};
    std::string_view passPlanText;
    std::string_view limitationText;
    std::array<std::string_view, 3> passTitles{};
    std::array<std::string_view, 3> winLabels{};

    constexpr bool operator==(const Game&) const = default;
};

template <class P>
constexpr Game gameOf() {
    return Game{P::programName,    P::gameLabel,    P::pickSize,     P::poolSize,
                P::storeCapacity,  P::passSizes,    P::prizeFloor,   P::winLevels,
                P::formatHelpText, P::exampleLines, P::passPlanText, P::limitationText,
                P::passTitles,     P::winLabels};
}

}  // namespace sysproof
