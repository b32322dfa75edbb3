// A run-time game meets the engines here: the rules go to the engines for run-time
// games (verify/any_game_engine.h), which run a built-in game's own rules on its own
// compiled engine, so `sysproof-any --game 7/39` finds exactly what `sysproof` finds.
// The estimate of a built-in game's rules is that game's own.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/any_game.h"
#include "core/lottery_profile.h"
#include "session/any_game_session.h"
#include "verify/any_game_engine.h"
#include "verify/fast_engine_costs.h"
#include "verify/work_estimate.h"

namespace sysproof {
namespace {

AnyGameRules engineRules(const AnyGameChoice& choice) {
    return AnyGameRules{choice.pickSize, choice.poolSize, choice.prizeFloor};
}

template <class P>
bool servedBy(const AnyGameChoice& rules) {
    return rules.pickSize == P::pickSize && rules.poolSize == P::poolSize &&
           rules.prizeFloor == P::prizeFloor &&
           std::all_of(rules.passSizes.begin(), rules.passSizes.end(), [](int j) {
               return std::find(P::passSizes.begin(), P::passSizes.end(), j) != P::passSizes.end();
           });
}

// Calls f.template operator()<P>() for the built-in game whose rules these are; false
// when none has them.
template <class F>
bool withBuiltInGame(const AnyGameChoice& rules, F&& f) {
#define SYSPROOF_CALL_IF_SERVED(P)  \
    if (servedBy<P>(rules)) {       \
        f.template operator()<P>(); \
        return true;                \
    }
    SYSPROOF_FOR_EACH_GAME(SYSPROOF_CALL_IF_SERVED)
#undef SYSPROOF_CALL_IF_SERVED
    return false;
}

// The built-in game's passes that the rules run, in the rules' order.
template <class P>
std::vector<EstimatedPass> builtInPasses(const AnyGameChoice& rules) {
    constexpr std::array<EstimatedPass, 3> all = estimatedPassesOf<P>();
    std::vector<EstimatedPass> passes;
    for (const int j : rules.passSizes) {
        passes.push_back(*std::find_if(all.begin(), all.end(), [j](const EstimatedPass& pass) {
            return pass.subsetSize == j;
        }));
    }
    return passes;
}

// A game no built-in program serves: the literal engine at the fixed rates of the
// run-time engines, pass by pass; the fast engine from the costs measured for the
// engines of its pick size, with the passes it hands on: a pass of single numbers to the
// literal engine, and a pass where only an equal line wins to the sorted lines, with no
// walk.
std::vector<EstimatedPass> runTimeGamePasses(const AnyGameChoice& rules,
                                             std::int32_t highestNumber) {
    std::vector<EstimatedPass> passes;
    for (std::size_t pass = 0; pass < rules.passSizes.size(); ++pass) {
        const int j = rules.passSizes[pass];
        // The rates are measured for three passes; any after the third runs at its rate.
        const double rate = runTimeEstimateRates[std::min(pass, runTimeEstimateRates.size() - 1)];
        EstimatedPass estimated{j, rate, {}};
        if (j == 1) {
            estimated.fastCosts.lineSerialSeconds = highestNumber / estimated.literalRate;
        } else {
            estimated.fastCosts = runTimePassCosts(rules.pickSize, j);
            if (rules.prizeFloor == rules.pickSize) {
                estimated.fastCosts.subsetSeconds = 0;
            }
        }
        passes.push_back(estimated);
    }
    return passes;
}

}  // namespace

std::string anyGameEngineRefusal(const AnyGameChoice& rules) {
    return anyGameRefusal(engineRules(rules));
}

WorkEstimate estimateAnyGame(const AnyGameChoice& rules, std::int32_t lineCount,
                             std::int32_t highestNumber, const EngineOptions& engine) {
    std::vector<EstimatedPass> passes;
    if (!withBuiltInGame(rules, [&]<class P>() { passes = builtInPasses<P>(rules); })) {
        passes = runTimeGamePasses(rules, highestNumber);
    }
    return computeWorkEstimate(passes, lineCount, highestNumber, engine);
}

void resetAnyGameResults(const AnyGameChoice& rules, PassResults& results) {
    resetAnyPassResults(engineRules(rules), results);
}

void runAnyGamePass(const AnyGameChoice& rules, int j, const LinesView& lines, std::int32_t highest,
                    PassResults& results, const EngineOptions& engine) {
    runAnyCoveragePass(engineRules(rules), j, lines, highest, results, engine);
}

GameAnalysis analyzeAnyGame(const AnyGameChoice& rules, const LinesView& lines,
                            std::int32_t highest, bool allNumbers, const EngineOptions& options) {
    AnyAnalysis analysis =
        analyzeAnySystem(engineRules(rules), rules.passSizes, lines, highest, allNumbers, options);
    return GameAnalysis{std::move(analysis.numbers.numbers),
                        std::move(analysis.numbers.counts),
                        std::move(analysis.passes),
                        std::move(analysis.oddsPasses),
                        analysis.odds,
                        analysis.oddsComplete,
                        {},
                        {}};
}

}  // namespace sysproof
