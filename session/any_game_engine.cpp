// A run-time game meets the engines here: the rules go to the engines for run-time
// games (verify/any_game_engine.h), which run a built-in game's own rules on its own
// compiled engine, so `sysproof-any --game 7/39` finds exactly what `sysproof` finds.
// The estimate of a built-in game's rules is that game's own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/binomial.h"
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
// The built-in game's estimate lists its passes in its own order; the rules may run
// only some of them.
template <class P>
WorkEstimate estimateOfPasses(const AnyGameChoice& rules, const WorkEstimate& whole) {
    if (rules.passSizes.size() == P::passSizes.size() &&
        std::equal(rules.passSizes.begin(), rules.passSizes.end(), P::passSizes.begin())) {
        return whole;
    }
    WorkEstimate estimate;
    estimate.passCount = rules.passSizes.size();
    for (std::size_t pass = 0; pass < rules.passSizes.size(); ++pass) {
        const auto at = static_cast<std::size_t>(
            std::find(P::passSizes.begin(), P::passSizes.end(), rules.passSizes[pass]) -
            P::passSizes.begin());
        estimate.passChecks[pass] = whole.passChecks[at];
        estimate.passSeconds[pass] = whole.passSeconds[at];
    }
    estimate.totalChecks =
        (estimate.passChecks[1] + estimate.passChecks[0]) + estimate.passChecks[2];
    estimate.totalSeconds = totalOf(estimate.passSeconds);
    return estimate;
}

// The checks of a pass of j over 1..highest, counted as the built-in games' estimate
// counts them: the falling product first, then the divisions, each step a double.
double passChecks(std::int32_t lineCount, std::int32_t highestNumber, int j) {
    const double highest = highestNumber;
    double value = highest;
    for (int i = 1; i <= j - 1; ++i) {
        value = value * (highest - i);
    }
    for (int i = 2; i <= j; ++i) {
        value = value / i;
    }
    return static_cast<double>(lineCount) * value;
}

// A game no built-in program serves: the literal engine at the 6/60 game's fixed rates,
// pass by pass; the fast engine from the 6/60 game's measured costs of the pass at the
// same place, over the subsets of this game's pass.
WorkEstimate runTimeGameEstimate(const AnyGameChoice& rules, std::int32_t lineCount,
                                 std::int32_t highestNumber, const EngineOptions& engine) {
    using Rates = Lotto6of60;
    WorkEstimate estimate;
    estimate.passCount = rules.passSizes.size();
    for (std::size_t pass = 0; pass < rules.passSizes.size(); ++pass) {
        const int j = rules.passSizes[pass];
        estimate.passChecks[pass] = passChecks(lineCount, highestNumber, j);
        estimate.passSeconds[pass] =
            engine.kind == EngineKind::Fast
                ? passSeconds(FastEngineCosts<Rates>::passes[pass], lineCount,
                              binomial(highestNumber, j), engine.threads)
                : estimate.passChecks[pass] / Rates::estimateRates[pass];
    }
    estimate.totalChecks =
        (estimate.passChecks[1] + estimate.passChecks[0]) + estimate.passChecks[2];
    estimate.totalSeconds = totalOf(estimate.passSeconds);
    return estimate;
}

}  // namespace

std::string anyGameEngineRefusal(const AnyGameChoice& rules) {
    return anyGameRefusal(engineRules(rules));
}

WorkEstimate estimateAnyGame(const AnyGameChoice& rules, std::int32_t lineCount,
                             std::int32_t highestNumber, const EngineOptions& engine) {
    WorkEstimate estimate;
    const bool builtIn = withBuiltInGame(rules, [&]<class P>() {
        estimate =
            estimateOfPasses<P>(rules, computeWorkEstimate<P>(lineCount, highestNumber, engine));
    });
    return builtIn ? estimate : runTimeGameEstimate(rules, lineCount, highestNumber, engine);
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
    return GameAnalysis{std::move(analysis.numbers.numbers), std::move(analysis.numbers.counts),
                        std::move(analysis.passes), analysis.odds, analysis.oddsComplete};
}

}  // namespace sysproof
