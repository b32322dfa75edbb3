/*
 * Counts a wheel's holes with the analysis engine where it can take the shape and the lines, and
 * with checkGuarantee otherwise. The same conditions stand in analysisJudges and in analysisHoles,
 * and they have to stay alike: the thread figure is worked out from the first, the count itself
 * from the second. Lines go to the engine as ranks held in a vector local to the call.
 */
#include "wheel/analysis_judge.h"

#include <algorithm>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/any_game_engine.h"
#include "verify/engine_options.h"
#include "verify/pass_threads.h"
#include "wheel/guarantee_check.h"

namespace sysproof::wheel {

namespace {

AnyGameRules rulesOf(const WheelShape& shape) {
    return AnyGameRules{shape.lineSize, static_cast<int>(shape.numbers.size()),
                        shape.guarantee.hits};
}

// The lines with each number renamed by its place in the list, from 1; false when a
// number is not in it, or a line is not strictly ascending (as the engine needs).
bool ranked(const WheelShape& shape, const std::vector<std::int32_t>& lines,
            std::vector<std::int32_t>& out) {
    out.clear();
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int32_t number = lines[i];
        // The binary search needs shape.numbers ascending. With 3, 8, 15 in it, 8 is found at
        // index 1 and becomes rank 2, while 9 lands on 15 and is refused.
        const auto at = std::lower_bound(shape.numbers.begin(), shape.numbers.end(), number);
        if (at == shape.numbers.end() || *at != number) {
            return false;
        }
        // The first number of a line has none before it to compare with: at K = 6 the test is
        // skipped at i = 0, 6, 12. Equal neighbours fail as well.
        if (i % static_cast<std::size_t>(shape.lineSize) != 0 && number <= lines[i - 1]) {
            return false;
        }
        out.push_back(static_cast<std::int32_t>(at - shape.numbers.begin()) + 1);
    }
    return true;
}

}  // namespace

bool analysisJudges(const WheelShape& shape, const std::vector<std::int32_t>& lines) {
    std::vector<std::int32_t> ranks;
    return shape.guarantee.drawn <= shape.lineSize && anyGameRefusal(rulesOf(shape)).empty() &&
           !lines.empty() && ranked(shape, lines, ranks);
}

int analysisPassThreads(int threads, std::int64_t subsets) {
    return passThreads(threads, subsets, EngineOptions{}.analysisSubsetsPerThread);
}

int analysisJudgeThreads(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                         int threads) {
    if (!analysisJudges(shape, lines)) {
        return 1;
    }
    return analysisPassThreads(
        threads, binomial(static_cast<int>(shape.numbers.size()), shape.guarantee.drawn));
}

std::int64_t analysisHoles(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                           int threads) {
    std::vector<std::int32_t> ranks;
    if (shape.guarantee.drawn > shape.lineSize || !anyGameRefusal(rulesOf(shape)).empty() ||
        lines.empty() || !ranked(shape, lines, ranks)) {
        return checkGuarantee(shape, lines, 0).holes;
    }
    // The view points into ranks, which must outlive the engine call. Twelve ranks at K = 6 make 2
    // lines.
    const LinesView view{
        ranks.data(),
        static_cast<std::int32_t>(ranks.size() / static_cast<std::size_t>(shape.lineSize)),
        shape.lineSize};
    EngineOptions options;
    options.threads = threads;
    options.holeLevel = shape.guarantee.hits;
    options.literalWhenRefused = false;  // a refusal is told; the literal judge takes hours
    const AnyAnalysis analysis =
        analyzeAnySystem(rulesOf(shape), {shape.guarantee.drawn}, view,
                         static_cast<std::int32_t>(shape.numbers.size()), true, options);
    // One draw size was asked for, so the first pass is the answer; without a pass the exact judge
    // counts from the numbers themselves, not the ranks.
    return analysis.passes.empty() ? checkGuarantee(shape, lines, 0).holes
                                   : analysis.passes.front().holes;
}

}  // namespace sysproof::wheel
