#pragma once

// The build-time description of one lottery game. Everything that depends on the
// game reads one of these fields; nothing names the numbers directly.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/binomial.h"

namespace sysproof {

// Largest pick size of any game: result records are sized for it.
inline constexpr int maxPickSize = 7;

struct Lotto7of39 {
    static constexpr int pickSize = 7;
    static constexpr int poolSize = 39;
    static constexpr std::int32_t storeCapacity = 15380937;
    static constexpr std::array<int, 3> passSizes{7, 6, 5};
    static constexpr int prizeFloor = 4;
    static constexpr std::array<int, 3> winLevels{6, 5, 4};
    static constexpr std::int32_t worstSentinel = 16000000;
    static constexpr std::array<double, 3> estimateRates{16500000.0, 16000000.0, 20000000.0};

    static constexpr std::string_view programName = "sysproof";
    static constexpr std::string_view gameLabel = "7/39";
    static constexpr std::string_view formatHelpText =
        "We will use data from text "
        "file.In every line of your file you must enter 8 comma separated "
        "numbers.Combination number plus combination, line by line..";
    static constexpr std::array<std::string_view, 3> exampleLines{
        "1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38", "3,5,6,16,19,22,29,30"};
    static constexpr std::string_view passPlanText =
        "We will read all your data, "
        "find how many numbers you use, generate all combinations  and test "
        "it for 7,6 and 5 good numbers. We believe that this info will be "
        "helpfull to you.";
    static constexpr std::string_view limitationText =
        "You have only one limitation, "
        "7 numbers in combination from total 39 numbers. ";
    static constexpr std::array<std::string_view, 3> passTitles{
        "7 good numbers test", "6 good numbers test", "5 good numbers test"};
    static constexpr std::array<std::string_view, 3> winLabels{"win 6", "win 5", "win 4"};
};

struct Lotto6of60 {
    static constexpr int pickSize = 6;
    static constexpr int poolSize = 60;
    static constexpr std::int32_t storeCapacity = 50063860;
    static constexpr std::array<int, 3> passSizes{6, 5, 4};
    static constexpr int prizeFloor = 3;
    static constexpr std::array<int, 3> winLevels{5, 4, 3};
    static constexpr std::int32_t worstSentinel = 51000000;
    static constexpr std::array<double, 3> estimateRates{16500000.0, 16500000.0, 20000000.0};

    static constexpr std::string_view programName = "sysproof6";
    static constexpr std::string_view gameLabel = "6/60";
    static constexpr std::string_view formatHelpText =
        "We will use data from text "
        "file.In every line of your file you must enter 7 comma separated "
        "numbers.Combination number plus combination, line by line..";
    static constexpr std::array<std::string_view, 3> exampleLines{
        "1,3,6,7,9,16,27", "2,4,8,11,17,19,23", "3,5,6,16,19,22,29"};
    static constexpr std::string_view passPlanText =
        "We will read all your data, "
        "find how many numbers you use, generate all combinations  and test "
        "it for 6,5 and 4 good numbers. We believe that this info will be "
        "helpfull to you.";
    static constexpr std::string_view limitationText =
        "You have only one limitation, "
        "6 numbers in combination from total 60 numbers. ";
    static constexpr std::array<std::string_view, 3> passTitles{
        "6 good numbers test", "5 good numbers test", "4 good numbers test"};
    static constexpr std::array<std::string_view, 3> winLabels{"win 5", "win 4", "win 3"};
};

}  // namespace sysproof

#include "core/profile_checks.h"

namespace sysproof {
// Every game of the tree, for the few places that must name each one: the checks
// below and the explicit instantiations of the engine and the layout.
#define SYSPROOF_FOR_EACH_GAME(apply) apply(Lotto7of39) apply(Lotto6of60)

#define SYSPROOF_CHECK_PROFILE(P) static_assert(profile_checks::checkProfile<P>());
SYSPROOF_FOR_EACH_GAME(SYSPROOF_CHECK_PROFILE)
#undef SYSPROOF_CHECK_PROFILE
}  // namespace sysproof
