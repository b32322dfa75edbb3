// An analysis shared out among runs that share no memory (the page's workers): every
// pass cut into shares, each walked on its own, and the sum of the shares equal to the
// pass walked whole, field by field, with the holes' rows in the same order; on both
// engines, a built-in game's and a run-time game's, with more shares than tasks, and
// with the sums handed to a run that walks nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/system_store.h"
#include "tests/support/analysis_results.h"
#include "verify/analysis/analysis_share.h"
#include "verify/any_game_engine.h"
#include "verify/hole_sink.h"

namespace sysproof {
namespace {

class RowsHeld final : public HoleSink {
  public:
    void write(std::string_view piece) override { rows.append(piece); }
    std::string rows;
};

struct System {
    std::vector<std::int32_t> block;
    int pick = 0;
    std::int32_t highest = 0;
    LinesView view() const {
        return LinesView{block.data(), static_cast<std::int32_t>(block.size()) / pick, pick};
    }
};

// `lines` random lines of `pick` numbers over 1..pool, repeats allowed.
System randomSystem(int pick, int pool, int lines, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    System system{{}, pick, 0};
    for (int r = 0; r < lines; ++r) {
        std::vector<std::int32_t> line;
        while (static_cast<int>(line.size()) < pick) {
            const auto n = static_cast<std::int32_t>(1 + random() % pool);
            if (std::find(line.begin(), line.end(), n) == line.end()) {
                line.push_back(n);
            }
        }
        std::sort(line.begin(), line.end());
        system.block.insert(system.block.end(), line.begin(), line.end());
        system.highest = std::max(system.highest, line.back());
    }
    return system;
}

struct ShareCase {
    const char* name;
    AnyGameRules rules;
    std::vector<int> passes;
    int pool;  // the numbers the lines use
    int lines;
    EngineKind engine;
    int holeLevel;
};

const std::vector<ShareCase>& shareCases() {
    static const std::vector<ShareCase> cases = {
        // Few lines: most subsets are holes, far more than the hundred listed.
        {"6/49, few lines", {6, 49, 3}, {6, 5, 4}, 16, 12, EngineKind::Fast, 3},
        {"6/49, many lines", {6, 49, 3}, {6, 5, 4}, 20, 400, EngineKind::Fast, 3},
        {"7/39 on its own engine", {7, 39, 4}, {7, 6, 5}, 17, 60, EngineKind::Fast, 4},
        {"5/90, every level", {5, 90, 1}, {5, 4, 3}, 30, 80, EngineKind::Fast, 2},
        {"6/49, one pass asked", {6, 49, 3}, {6}, 18, 60, EngineKind::Fast, 3},
        {"the literal engine", {5, 35, 3}, {5, 4, 3}, 14, 30, EngineKind::Reference, 3},
        {"only a whole line wins", {4, 30, 4}, {4}, 14, 50, EngineKind::Fast, 4},
    };
    return cases;
}

AnyAnalysis analysisOf(const ShareCase& c, const System& system, const AnalysisShare& share,
                       RowsHeld* holes) {
    EngineOptions options{c.engine, 1, nullptr};
    options.holeLevel = c.holeLevel;
    options.holes = holes;
    options.share = share;
    return analyzeAnySystem(c.rules, c.passes, system.view(), system.highest, false, options);
}

TEST(AnalysisShares, AddUpToThePassWalkedWhole) {
    for (const ShareCase& c : shareCases()) {
        SCOPED_TRACE(c.name);
        const System system = randomSystem(c.rules.pickSize, c.pool, c.lines, c.lines * 7 + 1);
        RowsHeld wholeRows;
        const AnyAnalysis whole = analysisOf(c, system, {}, &wholeRows);
        // 500 shares: more than a pass has tasks, so some shares hold none.
        for (const int parts : {2, 3, 7, 500}) {
            SCOPED_TRACE(std::to_string(parts) + " shares");
            // The passes asked for, then those the odds need besides, counted on.
            const std::size_t shown = c.passes.size();
            const std::size_t passCount =
                shown + oddsPassSizes(c.rules.pickSize, c.rules.prizeFloor, c.passes).size();
            const auto passOf = [shown](const AnyAnalysis& analysis, std::size_t pass) {
                return pass < shown ? analysis.passes.at(pass)
                                    : analysis.oddsPasses.at(pass - shown);
            };
            std::vector<std::vector<AnalysisPassResult>> sums(passCount);
            std::string rows;
            for (std::size_t pass = 0; pass < passCount; ++pass) {
                for (int part = 0; part < parts; ++part) {
                    RowsHeld shareRows;
                    const AnyAnalysis shared = analysisOf(
                        c, system, AnalysisShare{static_cast<int>(pass), part, parts, nullptr},
                        &shareRows);
                    sums[pass].push_back(passOf(shared, pass));
                    rows += shareRows.rows;
                }
                SCOPED_TRACE("pass " + std::to_string(pass));
                testing::expectSamePass(passOf(whole, pass), sumOfShares(sums[pass]));
            }
            EXPECT_EQ(rows, wholeRows.rows) << "the holes' rows";

            // A run handed the sums walks nothing and answers as the whole run.
            RowsHeld none;
            const AnyAnalysis summed = analysisOf(c, system, AnalysisShare{-1, 0, 1, &sums}, &none);
            testing::expectSamePasses(whole.passes, summed.passes);
            testing::expectSamePasses(whole.oddsPasses, summed.oddsPasses);
            testing::expectSameOdds(whole.odds, summed.odds);
            EXPECT_EQ(summed.oddsComplete, whole.oddsComplete);
            EXPECT_TRUE(none.rows.empty());
        }
    }
}

TEST(AnalysisShares, ARunOfOnePassLeavesTheOthersEmpty) {
    const ShareCase& c = shareCases()[1];
    const System system = randomSystem(c.rules.pickSize, c.pool, c.lines, 5);
    const AnyAnalysis whole = analysisOf(c, system, {}, nullptr);
    const AnyAnalysis one = analysisOf(c, system, AnalysisShare{1, 0, 1, nullptr}, nullptr);
    ASSERT_EQ(one.passes.size(), 3u);
    testing::expectSamePass(whole.passes[1], one.passes[1]);
    for (const std::size_t other : {0u, 2u}) {
        EXPECT_EQ(one.passes[other].size, c.passes[other]);
        EXPECT_EQ(one.passes[other].subsets, 0);
        EXPECT_TRUE(one.passes[other].bestHit.empty());
    }
}

TEST(AnalysisShares, WinLinesAddPairByPair) {
    using Lines = std::vector<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(addedWinLines(Lines{{0, 5}, {2, 1}, {9, 4}}, Lines{{1, 3}, {2, 2}, {70000, 1}}),
              (Lines{{0, 5}, {1, 3}, {2, 3}, {9, 4}, {70000, 1}}));
    EXPECT_EQ(addedWinLines(Lines{}, Lines{{3, 1}}), (Lines{{3, 1}}));
}

}  // namespace
}  // namespace sysproof
