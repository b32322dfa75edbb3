#include "core/game_presets.h"

#include <variant>

#include "core/game_preset_list.h"

namespace sysproof {
namespace {

// The list as written; an entry that does not read is left out (the presets' test
// reads every one).
std::vector<GamePreset> readPresets() {
    std::vector<GamePreset> presets;
    for (const GamePresetText& text : gamePresetTexts) {
        const auto shape = parseGameShape(text.game);
        if (!std::holds_alternative<GameShape>(shape)) {
            continue;
        }
        const GameShape game = std::get<GameShape>(shape);
        auto tiers = parsePrizeTiers(text.prizes, game);
        if (auto* list = std::get_if<std::vector<PrizeTier>>(&tiers)) {
            presets.push_back(GamePreset{game, std::move(*list)});
        }
    }
    return presets;
}

}  // namespace

std::span<const GamePreset> tieredGamePresets() {
    static const std::vector<GamePreset> presets = readPresets();
    return presets;
}

const GamePreset* findGamePreset(const GameShape& shape) {
    for (const GamePreset& preset : tieredGamePresets()) {
        if (preset.shape == shape) {
            return &preset;
        }
    }
    return nullptr;
}

}  // namespace sysproof
