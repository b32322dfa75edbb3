// The prize tiers of a wheel against every draw of small games of each shape, one draw
// at a time: the draws of each tier, and per count of main and extra numbers drawn among
// the wheel's, which tiers the draws' best lines win (so the verdicts too), on random
// wheels, one thread and all.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "core/prize_tiers.h"
#include "verify/tier_analysis.h"

namespace sysproof {
namespace {

GameShape shapeOf(const std::string& text) {
    return std::get<GameShape>(parseGameShape(text));
}

std::vector<PrizeTier> tiersOf(const std::string& list, const GameShape& shape) {
    return std::get<std::vector<PrizeTier>>(parsePrizeTiers(list, shape));
}

// Lines of K main numbers from 1..wheelNumbers, then B extras from 1..wheelExtras in a
// second-pool game, each group ascending, as the reader stores them.
std::vector<std::int32_t> randomWheel(const GameShape& shape, int lines, int wheelNumbers,
                                      int wheelExtras, std::mt19937& random) {
    std::vector<std::int32_t> block;
    const auto pickFrom = [&](int count, int highest) {
        std::vector<std::int32_t> all(static_cast<std::size_t>(highest));
        for (int n = 0; n < highest; ++n) {
            all[static_cast<std::size_t>(n)] = n + 1;
        }
        std::shuffle(all.begin(), all.end(), random);
        all.resize(static_cast<std::size_t>(count));
        std::sort(all.begin(), all.end());
        block.insert(block.end(), all.begin(), all.end());
    };
    for (int r = 0; r < lines; ++r) {
        pickFrom(shape.pickSize, wheelNumbers);
        if (shape.hasSecondPool()) {
            pickFrom(shape.extraCount, wheelExtras);
        }
    }
    return block;
}

// (i, j, tier) -> draws: i main and j extras among the wheel's, the best line's tier
// (the tiers' count for none).
using DrawCounts = std::map<std::tuple<int, int, int>, std::uint64_t>;

// (S, T) -> the best line's tier: S the main numbers drawn among the wheel's, T the
// extras drawn among its extras (a bonus from the same pool: among its numbers), each a
// mask of its numbers (bit n for number n).
using PairTiers = std::map<std::pair<std::uint64_t, std::uint64_t>, int>;

std::vector<std::int32_t> numbersIn(std::uint64_t mask) {
    std::vector<std::int32_t> numbers;
    for (int n = 0; n < 64; ++n) {
        if ((mask >> n) & 1U) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

DrawCounts everyDraw(const GameShape& shape, const std::vector<PrizeTier>& tiers,
                     const std::vector<std::int32_t>& block, PairTiers& pairs) {
    const int K = shape.pickSize;
    const int B = shape.extraCount;
    const int stride = shape.lineNumbers();
    const auto lines = static_cast<int>(block.size()) / stride;
    std::vector<bool> inWheel(static_cast<std::size_t>(shape.poolSize) + 1, false);
    std::vector<bool> inWheelExtras(static_cast<std::size_t>(shape.secondPool) + 1, false);
    for (int r = 0; r < lines; ++r) {
        for (int k = 0; k < K; ++k) {
            inWheel[static_cast<std::size_t>(block[static_cast<std::size_t>(r * stride + k)])] =
                true;
        }
        for (int k = K; k < stride; ++k) {
            inWheelExtras[static_cast<std::size_t>(
                block[static_cast<std::size_t>(r * stride + k)])] = true;
        }
    }
    DrawCounts counts;
    // Reused for every draw: the small games' numbers are below 64.
    std::array<bool, 64> drawn{};
    std::array<bool, 64> extraDrawn{};
    std::vector<int> left;
    std::vector<int> main(static_cast<std::size_t>(K));
    for (int k = 0; k < K; ++k) {
        main[static_cast<std::size_t>(k)] = k;
    }
    do {
        drawn.fill(false);
        for (const int position : main) {
            drawn[static_cast<std::size_t>(position + 1)] = true;
        }
        // The extras: positions among the second pool, or among the numbers left.
        left.clear();
        for (int n = 1; n <= shape.poolSize; ++n) {
            if (!drawn[static_cast<std::size_t>(n)]) {
                left.push_back(n);
            }
        }
        const int extraPool = shape.hasSecondPool() ? shape.secondPool : shape.poolSize - K;
        std::vector<int> extras(static_cast<std::size_t>(B));
        for (int k = 0; k < B; ++k) {
            extras[static_cast<std::size_t>(k)] = k;
        }
        do {
            extraDrawn.fill(false);
            int j = 0;
            for (const int position : extras) {
                const int number =
                    shape.hasSecondPool() ? position + 1 : left[static_cast<std::size_t>(position)];
                extraDrawn[static_cast<std::size_t>(number)] = true;
                j += shape.hasSecondPool()
                         ? (inWheelExtras[static_cast<std::size_t>(number)] ? 1 : 0)
                         : (inWheel[static_cast<std::size_t>(number)] ? 1 : 0);
            }
            int i = 0;
            for (int n = 1; n <= shape.poolSize; ++n) {
                i += drawn[static_cast<std::size_t>(n)] && inWheel[static_cast<std::size_t>(n)] ? 1
                                                                                                : 0;
            }
            int best = static_cast<int>(tiers.size());
            for (int r = 0; r < lines; ++r) {
                int h = 0;
                int e = 0;
                for (int k = 0; k < stride; ++k) {
                    const std::int32_t number = block[static_cast<std::size_t>(r * stride + k)];
                    if (k < K) {
                        h += drawn[static_cast<std::size_t>(number)] ? 1 : 0;
                        e += !shape.hasSecondPool() && extraDrawn[static_cast<std::size_t>(number)]
                                 ? 1
                                 : 0;
                    } else {
                        e += extraDrawn[static_cast<std::size_t>(number)] ? 1 : 0;
                    }
                }
                for (std::size_t t = 0; t < tiers.size(); ++t) {
                    if (tiers[t].matches(h, e)) {
                        best = std::min(best, static_cast<int>(t));
                        break;
                    }
                }
            }
            ++counts[{i, j, best}];
            std::pair<std::uint64_t, std::uint64_t> pair{0, 0};
            for (int n = 1; n <= shape.poolSize; ++n) {
                if (drawn[static_cast<std::size_t>(n)] && inWheel[static_cast<std::size_t>(n)]) {
                    pair.first |= std::uint64_t{1} << n;
                }
            }
            const int extrasHighest = shape.hasSecondPool() ? shape.secondPool : shape.poolSize;
            for (int n = 1; n <= extrasHighest; ++n) {
                const bool wheelHas = shape.hasSecondPool()
                                          ? inWheelExtras[static_cast<std::size_t>(n)]
                                          : inWheel[static_cast<std::size_t>(n)];
                if (extraDrawn[static_cast<std::size_t>(n)] && wheelHas) {
                    pair.second |= std::uint64_t{1} << n;
                }
            }
            pairs[pair] = best;
        } while (B > 0 && nextSubset(extras.data(), B, extraPool));
    } while (nextSubset(main.data(), K, shape.poolSize));
    return counts;
}

struct GameCase {
    std::string game;
    std::string tiers;  // "" for the default list at `floor`
    int floor;
    int lines;
    int wheelNumbers;
    int wheelExtras;
};

TEST(TierAnalysis, CountsEveryDrawOfSmallGamesAsOneByOne) {
    const GameCase cases[] = {
        {"4/15+1", "", 2, 6, 10, 0},
        {"4/15+1", "", 1, 9, 15, 0},
        {"4/15+1", "4,3+1,3,2+*,1+1", 1, 5, 8, 0},
        {"4/15+2", "4,3+1,3,2+2,2+1,1+2", 1, 7, 12, 0},
        {"5/20+2/6", "", 2, 8, 12, 4},
        {"5/20+2/6", "5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2", 2, 10, 20, 6},
        {"5/20+2/6", "", 1, 4, 9, 3},
        {"3/12+1/4", "", 1, 5, 12, 4},
        {"3/12+1/4", "3+1,3,2+1,2,1+1,0+1", 1, 3, 7, 2},
        {"3/12+1/4", "", 2, 1, 3, 1},
        // No extras at all: the tiers are the main hits.
        {"4/15", "", 2, 6, 11, 0},
    };
    std::mt19937 random(2029);
    for (const GameCase& c : cases) {
        const GameShape shape = shapeOf(c.game);
        const std::vector<PrizeTier> tiers =
            c.tiers.empty() ? defaultPrizeTiers(shape, c.floor) : tiersOf(c.tiers, shape);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(c.game + " " + tierListText(tiers) + " round " + std::to_string(round));
            const auto block = randomWheel(shape, c.lines, c.wheelNumbers, c.wheelExtras, random);
            const LinesView view{block.data(),
                                 static_cast<std::int32_t>(block.size()) / shape.lineNumbers(),
                                 shape.lineNumbers()};
            PairTiers pairs;
            const DrawCounts expected = everyDraw(shape, tiers, block, pairs);
            for (const int threads : {1, 0}) {
                SCOPED_TRACE("threads " + std::to_string(threads));
                const TierAnalysis analysis = analyzeTiers(shape, tiers, view, threads);
                std::uint64_t draws = 0;
                std::uint64_t prizeDraws = 0;
                std::vector<std::uint64_t> tierDraws(tiers.size(), 0);
                for (const auto& [key, count] : expected) {
                    const auto [i, j, best] = key;
                    draws += count;
                    if (best < static_cast<int>(tiers.size())) {
                        prizeDraws += count;
                        tierDraws[static_cast<std::size_t>(best)] += count;
                    }
                }
                EXPECT_EQ(analysis.draws, draws);
                EXPECT_EQ(analysis.prizeDraws, prizeDraws);
                EXPECT_EQ(analysis.tierDraws, tierDraws);
                // Per cell: the draws behind each best tier, so also the tier one line
                // surely reaches wherever draws fall.
                for (const TierCell& cell : analysis.cells) {
                    for (std::size_t t = 0; t < cell.best.size(); ++t) {
                        const auto found =
                            expected.find({cell.mainDrawn, cell.extrasDrawn, static_cast<int>(t)});
                        const std::uint64_t brute = found == expected.end() ? 0 : found->second;
                        EXPECT_EQ(static_cast<std::uint64_t>(cell.best[t]) * cell.drawsPerSet,
                                  brute)
                            << cell.mainDrawn << "+" << cell.extrasDrawn << " tier " << t;
                    }
                }
                for (const auto& [key, count] : expected) {
                    const auto [i, j, best] = key;
                    ASSERT_NE(analysis.cell(i, j), nullptr) << i << "+" << j;
                }
            }
            // The claims, at the best tier, at the tier one line surely reaches and at the
            // one just above it: the sets whose best line wins less, in order, as many as
            // the cell counts; and only the first when fewer are asked.
            std::map<std::pair<int, int>, std::vector<std::pair<TierDrawnSet, int>>> byCell;
            for (const auto& [pair, best] : pairs) {
                TierDrawnSet set{numbersIn(pair.first), numbersIn(pair.second)};
                const std::pair<int, int> cell{static_cast<int>(set.main.size()),
                                               static_cast<int>(set.extras.size())};
                byCell[cell].emplace_back(std::move(set), best);
            }
            for (auto& [cell, sets] : byCell) {
                std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
                    return std::tie(a.first.main, a.first.extras) <
                           std::tie(b.first.main, b.first.extras);
                });
            }
            const TierAnalysis analysis = analyzeTiers(shape, tiers, view, 1);
            for (const TierCell& cell : analysis.cells) {
                const int sure = cell.surelyReached();
                for (const int t : {0, sure - 1, sure}) {
                    if (t < 0 || t >= static_cast<int>(tiers.size())) {
                        continue;
                    }
                    std::vector<TierDrawnSet> brute;
                    for (const auto& [set, best] : byCell[{cell.mainDrawn, cell.extrasDrawn}]) {
                        if (best > t) {
                            brute.push_back(set);
                        }
                    }
                    SCOPED_TRACE("claim " + tierLabel(tiers[static_cast<std::size_t>(t)]) +
                                 " when " + std::to_string(cell.mainDrawn) + "+" +
                                 std::to_string(cell.extrasDrawn) + " are drawn");
                    std::int64_t counted = 0;
                    for (std::size_t below = static_cast<std::size_t>(t) + 1;
                         below < cell.best.size() && cell.drawsPerSet > 0; ++below) {
                        counted += cell.best[below];
                    }
                    EXPECT_EQ(counted, static_cast<std::int64_t>(brute.size()));
                    EXPECT_EQ(tierClaimBreakers(shape, tiers, view, cell.mainDrawn,
                                                cell.extrasDrawn, t, brute.size() + 5),
                              brute);
                    brute.resize(std::min<std::size_t>(brute.size(), 2));
                    EXPECT_EQ(tierClaimBreakers(shape, tiers, view, cell.mainDrawn,
                                                cell.extrasDrawn, t, 2),
                              brute);
                }
            }
        }
    }
}

TEST(TierAnalysis, OneLineAgainstItsOddsByHand) {
    // 5 of 50 + 2 of 12, one line: the jackpot is 1 in C(50,5) C(12,2) = 139,838,160, and
    // 5+1 takes the 20 pairs of extras with exactly one of the line's two.
    const GameShape shape = shapeOf("5/50+2/12");
    const auto tiers = tiersOf("5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2", shape);
    const std::vector<std::int32_t> line{1, 2, 3, 4, 5, 1, 2};
    const TierAnalysis analysis = analyzeTiers(shape, tiers, LinesView{line.data(), 1, 7}, 1);
    EXPECT_EQ(analysis.draws, 139838160u);
    EXPECT_EQ(analysis.tierDraws[0], 1u);
    EXPECT_EQ(analysis.tierDraws[1], 20u);
    EXPECT_EQ(analysis.tierDraws[2], 45u);
    // 4+2: C(5,4) C(45,1) draws of the main numbers, one pair of extras.
    EXPECT_EQ(analysis.tierDraws[3], 225u);
    // 2+0, the lowest: C(5,2) C(45,3) mains, C(10,2) extras.
    EXPECT_EQ(analysis.tierDraws[12], 10u * 14190u * 45u);
    const TierCell* whole = analysis.cell(5, 2);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->surelyReached(), 0);
    EXPECT_EQ(analysis.cell(1, 0)->surelyReached(), static_cast<int>(tiers.size()));
}

TEST(TierAnalysis, NoLineWinsNothing) {
    const GameShape shape = shapeOf("6/59+1");
    const auto tiers = defaultPrizeTiers(shape, 3);
    const TierAnalysis analysis = analyzeTiers(shape, tiers, LinesView{nullptr, 0, 6}, 0);
    EXPECT_EQ(analysis.draws, static_cast<std::uint64_t>(binomial(59, 6) * 53));
    EXPECT_EQ(analysis.prizeDraws, 0u);
}

}  // namespace
}  // namespace sysproof
