#pragma once

// The odds of a real draw: over all C(N, K) draws of the game, in how many does some
// line hold exactly t drawn numbers, in how many does some line win a prize, and how
// many line prizes do all draws give together. A draw's prizes depend only on which of
// the enumerated numbers it holds, so a draw holding the i-subset S of them and K - i
// of the N - v others wins what S wins in the pass of size i; there are C(N - v, K - i)
// such draws for each S. Everything is an exact count in 64 bits: fewer than 2^31 draws
// times the prizes of fewer than 2^31 lines (the largest game the engine takes,
// verify/fast/engine_support.h) is below 2^62.

#include <cstdint>
#include <vector>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"

namespace sysproof {

struct LevelOdds {
    int level = 0;
    std::uint64_t draws = 0;     // draws in which some line holds exactly `level` numbers
    std::uint64_t lineWins = 0;  // lines holding exactly `level`, added over all draws
};

struct DrawOdds {
    std::uint64_t draws = 0;        // C(N, K), every draw of the game
    std::uint64_t prizeDraws = 0;   // draws in which some line holds prizeFloor or more
    std::vector<LevelOdds> levels;  // pickSize down to prizeFloor
};

// Subsets of `size` enumerated numbers that lie inside some stored line: at the lowest
// winning size, the subsets a line wins on. One byte per subset, indexed by the
// colexicographic rank of its ranks.
template <class P>
std::int64_t heldSubsets(const LinesView& lines, const EnumeratedNumbers<P>& numbers, int size) {
    const int v = numbers.size();
    if (size < 1 || size > P::pickSize || lines.count == 0) {
        return 0;
    }
    std::vector<std::uint8_t> held(static_cast<std::size_t>(binomial(v, size)), 0);
    std::int64_t choose[P::poolSize + 1][P::pickSize + 1] = {};
    for (int n = 0; n <= v; ++n) {
        for (int k = 0; k <= P::pickSize; ++k) {
            choose[n][k] = binomial(n, k);
        }
    }
    std::int64_t count = 0;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        int rank[P::pickSize];
        for (int i = 0; i < P::pickSize; ++i) {
            rank[i] = numbers.rankOf[line[i]] - 1;  // 0-based, ascending as the line is
        }
        int pick[P::pickSize];  // positions in the line, ascending
        for (int k = 0; k < size; ++k) {
            pick[k] = k;
        }
        do {
            std::int64_t index = 0;
            for (int k = 0; k < size; ++k) {
                index += choose[rank[pick[k]]][k + 1];
            }
            count += held[static_cast<std::size_t>(index)] == 0 ? 1 : 0;
            held[static_cast<std::size_t>(index)] = 1;
        } while (nextSubset(pick, size, P::pickSize));
    }
    return count;
}

namespace detail {

inline const AnalysisPassResult* passOfSize(const std::vector<AnalysisPassResult>& passes,
                                            int size) {
    for (const AnalysisPassResult& pass : passes) {
        if (pass.size == size) {
            return &pass;
        }
    }
    return nullptr;
}

// Subsets of the pass with some line holding exactly `level` of them.
inline std::int64_t subsetsWithLevel(const AnalysisPassResult& pass, int level) {
    for (const WinDistribution& wins : pass.wins) {
        if (wins.level == level) {
            std::int64_t none = 0;
            for (const auto& [n, subsets] : wins.lines) {
                none += n == 0 ? subsets : 0;
            }
            return pass.subsets - none;
        }
    }
    return 0;
}

inline std::int64_t subsetsReaching(const AnalysisPassResult& pass, int level) {
    std::int64_t reaching = 0;
    for (std::size_t i = static_cast<std::size_t>(level); i < pass.bestHit.size(); ++i) {
        reaching += pass.bestHit[i];
    }
    return reaching;
}

}  // namespace detail

// passes: the analysis's passes, one of every size from prizeFloor + 1 to pickSize;
// floorHeld: heldSubsets at prizeFloor, which stands in for a pass of that size (a
// subset of prizeFloor numbers wins exactly when one line holds all of it). The game
// is K numbers drawn from 1..N with the prize floor F.
inline DrawOdds drawOddsOf(int K, int N, int F, const std::vector<AnalysisPassResult>& passes,
                           std::int64_t floorHeld, int v, std::int32_t lineCount) {
    DrawOdds odds;
    odds.draws = static_cast<std::uint64_t>(binomial(N, K));
    for (int t = K; t >= F; --t) {
        // Every line holds exactly t numbers of C(K, t) C(N - K, K - t) draws.
        odds.levels.push_back(
            LevelOdds{t, 0,
                      static_cast<std::uint64_t>(lineCount) *
                          static_cast<std::uint64_t>(binomial(K, t) * binomial(N - K, K - t))});
    }
    if (lineCount == 0) {
        return odds;
    }
    for (int i = F; i <= K; ++i) {
        const auto others = static_cast<std::uint64_t>(binomial(N - v, K - i));
        const AnalysisPassResult* pass = detail::passOfSize(passes, i);
        if (i == F && pass == nullptr) {
            odds.prizeDraws += static_cast<std::uint64_t>(floorHeld) * others;
            odds.levels.back().draws += static_cast<std::uint64_t>(floorHeld) * others;
            continue;
        }
        if (pass == nullptr) {
            continue;
        }
        odds.prizeDraws += static_cast<std::uint64_t>(detail::subsetsReaching(*pass, F)) * others;
        for (LevelOdds& level : odds.levels) {
            level.draws +=
                static_cast<std::uint64_t>(detail::subsetsWithLevel(*pass, level.level)) * others;
        }
    }
    return odds;
}

template <class P>
DrawOdds drawOdds(const std::vector<AnalysisPassResult>& passes, std::int64_t floorHeld, int v,
                  std::int32_t lineCount) {
    return drawOddsOf(P::pickSize, P::poolSize, P::prizeFloor, passes, floorHeld, v, lineCount);
}

}  // namespace sysproof
