// From a run-time game to the analysis compiled for it: a built-in game's rules run on
// the built-in game's own engine, every other game on the one compiled for its pick size
// and floor (verify/any_game/any_game_parts.h). The check's dispatch is a source of its
// own (any_check_dispatch.cpp), so that a build that only analyses (the page) compiles
// and links no check.

#include "verify/any_game_engine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "verify/analysis/analysis.h"
#include "verify/any_game/any_game_parts.h"
#include "verify/any_game/any_game_profile.h"
#include "verify/any_game/built_in_rules.h"

namespace sysproof {
namespace {

using any_game::isBuiltInPass;
using any_game::rulesOf;
using any_game::served;

using AnalysisPasses = void (*)(int, const std::vector<int>&, std::size_t, const LinesView&,
                                std::int32_t, bool, const EngineOptions&, AnyPassesRun&);

// Each pick size has two compiled analyses: one for the usual floor and one for floor 1. With K =
// 6 the usual floor is (6 + 1) / 2 = 3, so floor 3 gets <6, 3>, while floor 4 gets <6, 1>. The
// floor 1 build can take any served floor, because the real floor is still passed as prizeFloor,
// which only has to be at least F.
template <int K>
AnalysisPasses analysisPassesOf(int floor) {
    if (floor == usualPrizeFloor(K)) {
        return &analyzeAnyPasses<K, usualPrizeFloor(K)>;
    }
    return &analyzeAnyPasses<K, 1>;
}

// The default case stands for 7 and would also take any other pick size, so the rules must have
// passed served() first.
AnalysisPasses analysisPassesFor(int pick, int floor) {
    switch (pick) {
        case 3:
            return analysisPassesOf<3>(floor);
        case 4:
            return analysisPassesOf<4>(floor);
        case 5:
            return analysisPassesOf<5>(floor);
        case 6:
            return analysisPassesOf<6>(floor);
        default:
            return analysisPassesOf<7>(floor);
    }
}

// Hands analyzeSystemPass to the shared pass loop, so the enumerated numbers, the cut at shown and
// floorHeld come about as they do for a run-time game.
template <class P>
void analyzeBuiltIn(int prizeFloor, const std::vector<int>& passSizes, std::size_t shown,
                    const LinesView& lines, std::int32_t highest, bool allNumbers,
                    const EngineOptions& options, AnyPassesRun& run) {
    runAnalysisPasses<P>(prizeFloor, passSizes, shown, lines, highest, allNumbers, options, run,
                         [&](int j, const EnumeratedNumbers<P>& numbers,
                             const EngineOptions& passOptions, AnalysisPassResult& result) {
                             analyzeSystemPass<P>(j, lines, numbers, passOptions, result);
                         });
}

// The built-in game's own analysis when the rules and every pass are its.
bool analyzeAsBuiltIn(const AnyGameRules& rules, const std::vector<int>& passSizes,
                      std::size_t shown, const LinesView& lines, std::int32_t highest,
                      bool allNumbers, const EngineOptions& options, AnyPassesRun& run) {
    bool ran = false;
// One pass size outside the game's passSizes, even one added for the odds, turns the whole
// analysis away; passes are never split between two engines.
#define SYSPROOF_BUILT_IN_ANALYSIS(P)                                                              \
    if (!ran && rules == rulesOf<P>() &&                                                           \
        std::all_of(passSizes.begin(), passSizes.end(),                                            \
                    [](int j) { return isBuiltInPass<P>(j); })) {                                  \
        analyzeBuiltIn<P>(rules.prizeFloor, passSizes, shown, lines, highest, allNumbers, options, \
                          run);                                                                    \
        ran = true;                                                                                \
    }
    SYSPROOF_FOR_EACH_GAME(SYSPROOF_BUILT_IN_ANALYSIS)
#undef SYSPROOF_BUILT_IN_ANALYSIS
    return ran;
}

}  // namespace

std::string anyGameRefusal(const AnyGameRules& rules) {
    const int k = rules.pickSize;
    const int n = rules.poolSize;
    const bool pickServed = k >= anySmallestPick && k <= anyLargestPick;
    // pickServed is tested first, so anyPoolLimit is asked only for pick sizes 3 to 7. For K = 7 a
    // pool of 69 passes and 70 is refused; for K = 6 the pool may reach 90.
    if (!pickServed || n < k + 1 || n > anyPoolLimit(k)) {
        return "A game is K numbers drawn from 1 to N, with K from 3 to 7 and N from K+1 to 90 "
               "(for K = 7 at most 69, where the count tables of a pass still fit in 512 MiB).";
    }
    if (rules.prizeFloor < 1 || rules.prizeFloor > k) {
        return "The prize floor is a hit count from 1 to " + std::to_string(k) + ".";
    }
    return {};
}

// Depends on the pick size alone. For K = 7 the widest count is C(7, 3) = 35, and 2147483647 / 35
// gives 61356675 lines.
std::int32_t anyGameLineLimit(const AnyGameRules& rules) {
    return anyLineLimit(rules.pickSize);
}

AnyAnalysis analyzeAnySystem(const AnyGameRules& rules, const std::vector<int>& passSizes,
                             const LinesView& lines, std::int32_t highest, bool allNumbers,
                             const EngineOptions& options) {
    AnyPassesRun run;
    if (!served(rules)) {
        return AnyAnalysis{};
    }
    const int k = rules.pickSize;
    const int floor = rules.prizeFloor;
    std::vector<int> runSizes = passSizes;
    // The odds sizes go behind the caller's, so a pass's index alone tells the two apart: with two
    // sizes given, passes 0 and 1 are the caller's and the rest serve the odds.
    for (const int size : oddsPassSizes(k, floor, passSizes)) {
        runSizes.push_back(size);
    }
    const std::size_t shown = passSizes.size();
    if (!analyzeAsBuiltIn(rules, runSizes, shown, lines, highest, allNumbers, options, run)) {
        analysisPassesFor(k, floor)(floor, runSizes, shown, lines, highest, allNumbers, options,
                                    run);
    }
    AnyAnalysis analysis;
    analysis.numbers = std::move(run.numbers);
    // floorHeld is -1 only when memory ran out. Without lines it keeps its initial 0.
    analysis.oddsComplete = run.floorHeld >= 0 || lines.count == 0;
    // The numbers are enumerated before the run stops for want of lines, so their size is not used
    // as v then.
    const int v = lines.count > 0 ? analysis.numbers.size() : 0;
    if (analysis.oddsComplete) {
        // Reads run.passes, so it has to come before the passes are moved out below.
        analysis.odds =
            drawOddsOf(k, rules.poolSize, floor, run.passes, run.floorHeld, v, lines.count);
    } else {
        // What holds whatever the passes: the draws, and each level's line prizes.
        analysis.odds = drawOddsOf(k, rules.poolSize, floor, {}, 0, v, lines.count);
        // These counts were worked out from no passes and a floorHeld of 0, so they are cleared;
        // oddsComplete tells a caller that zero here means not known.
        analysis.odds.prizeDraws = 0;
        for (LevelOdds& level : analysis.odds.levels) {
            level.draws = 0;
        }
    }
    // Without lines run.passes is empty, and begin() + shown would point past its end; the size
    // test prevents that.
    if (run.passes.size() > shown) {
        analysis.oddsPasses.assign(
            std::make_move_iterator(run.passes.begin() + static_cast<std::ptrdiff_t>(shown)),
            std::make_move_iterator(run.passes.end()));
        // Drops the moved-from tail, leaving just the caller's passes in their order.
        run.passes.resize(shown);
    }
    analysis.passes = std::move(run.passes);
    return analysis;
}

}  // namespace sysproof
