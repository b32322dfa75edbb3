#pragma once

// The analysis engines' results compared field by field, so that a difference names the
// pass, the win level or the odds level where it is. Every test that holds one engine
// to another (fast to literal, run-time game to built-in) compares through these.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/analysis/draw_odds.h"

namespace sysproof::testing {

inline void expectSamePass(const AnalysisPassResult& expected, const AnalysisPassResult& actual) {
    EXPECT_EQ(actual.size, expected.size);
    EXPECT_EQ(actual.subsets, expected.subsets);
    EXPECT_EQ(actual.bestHit, expected.bestHit);
    EXPECT_EQ(actual.holes, expected.holes);
    EXPECT_EQ(actual.firstHoles, expected.firstHoles);
    ASSERT_EQ(actual.wins.size(), expected.wins.size());
    for (std::size_t l = 0; l < expected.wins.size(); ++l) {
        EXPECT_EQ(actual.wins[l].level, expected.wins[l].level);
        EXPECT_EQ(actual.wins[l].lines, expected.wins[l].lines)
            << "level " << expected.wins[l].level;
    }
}

// Every pass, in the same order.
inline void expectSamePasses(const std::vector<AnalysisPassResult>& expected,
                             const std::vector<AnalysisPassResult>& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("pass of " + std::to_string(expected[p].size));
        expectSamePass(expected[p], actual[p]);
    }
}

inline void expectSameOdds(const DrawOdds& expected, const DrawOdds& actual) {
    EXPECT_EQ(actual.draws, expected.draws);
    EXPECT_EQ(actual.prizeDraws, expected.prizeDraws);
    ASSERT_EQ(actual.levels.size(), expected.levels.size());
    for (std::size_t l = 0; l < expected.levels.size(); ++l) {
        SCOPED_TRACE("level " + std::to_string(expected.levels[l].level));
        EXPECT_EQ(actual.levels[l].level, expected.levels[l].level);
        EXPECT_EQ(actual.levels[l].draws, expected.levels[l].draws);
        EXPECT_EQ(actual.levels[l].lineWins, expected.levels[l].lineWins);
    }
}

}  // namespace sysproof::testing
