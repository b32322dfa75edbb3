#pragma once

// A lotto game chosen when the program starts rather than when it is built: K numbers
// drawn from 1..N, lines of K numbers, prizes from F hits on, and the passes a check runs.
// AnyGame turns those rules into the Game value every face renders, with the texts the
// built-in games' profiles spell out, made the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/game_numbers.h"
#include "core/game_presets.h"
#include "core/game_shape.h"
#include "core/growing_system_store.h"
#include "core/prize_tiers.h"

namespace sysproof {

// The games a run-time choice may name.
inline constexpr int anyGameFewestPicks = 3;
inline constexpr int anyGameMostPicks = maxPickSize;
inline constexpr int anyGameLargestPool = 90;

// What the command line chose: the game and the passes of its check and analysis.
struct AnyGameChoice {
    int pickSize = 0;                 // K
    int poolSize = 0;                 // N
    int prizeFloor = 0;               // F, the lowest winning hit count
    std::vector<int> passSizes;       // run order, largest first, each from F to K
    int extraCount = 0;               // B, drawn after the main numbers
    int secondPool = 0;               // M; 0 when the extras are bonus numbers of the main pool
    std::vector<PrizeTier> prizes{};  // --prizes, best first; empty: the preset's or the default

    GameShape shape() const { return GameShape{pickSize, poolSize, extraCount, secondPool}; }
    // Whether the analysis counts prize tiers: a game with extras, or tiers given.
    bool hasTiers() const { return extraCount > 0 || !prizes.empty(); }
};

// The tiers the analysis counts: --prizes, or the game's preset, or the main hits from K
// down to the floor, each split by the extras.
inline std::vector<PrizeTier> prizeTiersOf(const AnyGameChoice& rules) {
    if (!rules.prizes.empty()) {
        return rules.prizes;
    }
    if (const GamePreset* preset = findGamePreset(rules.shape())) {
        return preset->tiers;
    }
    return defaultPrizeTiers(rules.shape(), rules.prizeFloor);
}

// Half the line, rounded up: 4 of 7 and 3 of 6, as in the built-in games.
constexpr int defaultPrizeFloor(int pickSize) {
    return (pickSize + 1) / 2;
}

// K, K-1, K-2, leaving out any below the floor.
inline std::vector<int> defaultPassSizes(int pickSize, int prizeFloor) {
    std::vector<int> sizes;
    for (int j = pickSize; j >= pickSize - 2 && j >= prizeFloor; --j) {
        sizes.push_back(j);
    }
    return sizes;
}

// The win levels of the grid and the JSON: K-1 down to F, as both programs show them.
inline std::vector<int> winLevelsOf(int pickSize, int prizeFloor) {
    std::vector<int> levels;
    for (int level = pickSize - 1; level >= prizeFloor; --level) {
        levels.push_back(level);
    }
    return levels;
}

class AnyGame {
  public:
    static constexpr std::string_view programName = "sysproof-any";

    explicit AnyGame(AnyGameChoice rules) : rules_(std::move(rules)) {
        const int k = rules_.pickSize;
        const std::string kText = std::to_string(k);
        label_ = gameSpelling(rules_.shape());
        prizeTiers_ = prizeTiersOf(rules_);
        winLevels_ = winLevelsOf(k, rules_.prizeFloor);
        for (const int j : rules_.passSizes) {
            passTitleTexts_.push_back(std::to_string(j) + " good numbers test");
        }
        for (const int level : winLevels_) {
            winLabelTexts_.push_back("win " + std::to_string(level));
        }
        formatHelp_ =
            "We will use data from text file.In every line of your file you must enter " +
            std::to_string(rules_.shape().lineNumbers() + 1) +
            " comma separated numbers.Combination number plus combination, line by line..";
        limitation_ = "You have only one limitation, " + kText +
                      " numbers in combination from total " + std::to_string(rules_.poolSize) +
                      " numbers. ";
        for (std::size_t line = 0; line < exampleLineTexts_.size(); ++line) {
            exampleLineTexts_[line] = exampleLine(static_cast<int>(line));
        }
        for (const std::string& text : passTitleTexts_) {
            passTitles_.push_back(text);
        }
        for (const std::string& text : winLabelTexts_) {
            winLabels_.push_back(text);
        }
        game_ = Game{programName,
                     label_,
                     k,
                     rules_.poolSize,
                     growingStoreLineLimit,
                     rules_.passSizes,
                     rules_.prizeFloor,
                     winLevels_,
                     formatHelp_,
                     {exampleLineTexts_[0], exampleLineTexts_[1], exampleLineTexts_[2]},
                     "",
                     limitation_,
                     passTitles_,
                     winLabels_,
                     rules_.secondPool > 0 ? rules_.extraCount : 0,
                     rules_.secondPool,
                     rules_.secondPool > 0 ? 0 : rules_.extraCount,
                     prizeTiers_};
    }

    // game() points into this object.
    AnyGame(const AnyGame&) = delete;
    AnyGame& operator=(const AnyGame&) = delete;

    const AnyGameChoice& rules() const { return rules_; }
    const Game& game() const { return game_; }

  private:
    // Line `index` of the format help: the built-in games' example lines, cut to K numbers,
    // or 1..K moved up by the index where those run past N.
    std::string exampleLine(int index) const {
        static constexpr int shown[3][7] = {
            {3, 6, 7, 9, 16, 27, 34}, {4, 8, 11, 17, 19, 23, 38}, {5, 6, 16, 19, 22, 29, 30}};
        const int k = rules_.pickSize;
        const bool fits = shown[index][k - 1] <= rules_.poolSize;
        std::string text = std::to_string(index + 1);
        for (int i = 0; i < k; ++i) {
            const int number =
                fits ? shown[index][i] : i + 1 + (k + index <= rules_.poolSize ? index : 0);
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "," + text.
            text += ',';
            text += std::to_string(number);
        }
        // A second pool's extras follow: 1..B, moved up by the index where that fits.
        const int extras = rules_.secondPool > 0 ? rules_.extraCount : 0;
        for (int i = 0; i < extras; ++i) {
            text += ',';
            text += std::to_string(i + 1 + (extras + index <= rules_.secondPool ? index : 0));
        }
        return text;
    }

    AnyGameChoice rules_;
    std::string label_;
    std::vector<PrizeTier> prizeTiers_;
    std::vector<int> winLevels_;
    std::string formatHelp_;
    std::string limitation_;
    std::array<std::string, 3> exampleLineTexts_;
    std::vector<std::string> passTitleTexts_;
    std::vector<std::string> winLabelTexts_;
    std::vector<std::string_view> passTitles_;
    std::vector<std::string_view> winLabels_;
    Game game_;
};

}  // namespace sysproof
