// From a run-time game to the check compiled for it: a built-in game's rules run on the
// built-in game's own check, every other game on the one compiled for its pick size and
// floor (verify/any_game/any_game_parts.h).

#include <array>
#include <cstdint>
#include <utility>

#include "core/lottery_profile.h"
#include "verify/any_game/any_game_parts.h"
#include "verify/any_game/any_game_profile.h"
#include "verify/any_game/built_in_rules.h"
#include "verify/any_game_engine.h"
#include "verify/coverage_pass.h"

namespace sysproof {
namespace {

using any_game::isBuiltInPass;
using any_game::rulesOf;
using any_game::served;

using CheckPass = void (*)(int, const LinesView&, std::int32_t, PassResults&, const EngineOptions&,
                           const fast::FastTuning&);

// checkPasses<K>[F - 1]: the check compiled for pick size K and floor F.
template <int K>
constexpr auto checkPasses = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array<CheckPass, K>{&runAnyCheckPass<K, I + 1>...};
}
(std::make_integer_sequence<int, K>{});

CheckPass checkPassFor(int pick, int floor) {
    switch (pick) {
        case 3:
            return checkPasses<3>[floor - 1];
        case 4:
            return checkPasses<4>[floor - 1];
        case 5:
            return checkPasses<5>[floor - 1];
        case 6:
            return checkPasses<6>[floor - 1];
        default:
            return checkPasses<7>[floor - 1];
    }
}

// Runs the built-in game's own check when the rules and the pass are one of its.
bool runBuiltInPass(const AnyGameRules& rules, int j, const LinesView& lines, std::int32_t highest,
                    PassResults& results, const EngineOptions& options) {
    bool ran = false;
#define SYSPROOF_BUILT_IN_PASS(P)                                \
    if (!ran && rules == rulesOf<P>() && isBuiltInPass<P>(j)) {  \
        runCoveragePass<P>(j, lines, highest, results, options); \
        ran = true;                                              \
    }
    SYSPROOF_FOR_EACH_GAME(SYSPROOF_BUILT_IN_PASS)
#undef SYSPROOF_BUILT_IN_PASS
    return ran;
}

}  // namespace

void resetAnyPassResults(const AnyGameRules& rules, PassResults& results) {
    const std::int32_t sentinel = anyWorstSentinel(rules.pickSize, rules.poolSize);
    for (int slot = 1; slot <= maxPickSize; ++slot) {
        results.worst[slot] = sentinel;
        results.firstBad[slot] = 0;
    }
}

void runAnyCoveragePass(const AnyGameRules& rules, int j, const LinesView& lines,
                        std::int32_t highest, PassResults& results, const EngineOptions& options) {
    if (!served(rules)) {
        return;
    }
    if (runBuiltInPass(rules, j, lines, highest, results, options)) {
        return;
    }
    checkPassFor(rules.pickSize, rules.prizeFloor)(j, lines, highest, results, options, {});
}

void runAnyCoveragePass(const AnyGameRules& rules, int j, const LinesView& lines,
                        std::int32_t highest, PassResults& results, const EngineOptions& options,
                        const fast::FastTuning& tuning) {
    if (!served(rules)) {
        return;
    }
    checkPassFor(rules.pickSize, rules.prizeFloor)(j, lines, highest, results, options, tuning);
}

}  // namespace sysproof
