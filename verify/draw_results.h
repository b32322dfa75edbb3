#pragma once

// What a wheel would have won in the draws already seen: for each draw, the best prize
// tier some line reached and how many lines reached each tier; over all of them, the
// draws of each tier, those without a prize, the longest run of draws without one, and
// the line that won in the most draws. A line's tier in a draw is the first listed tier
// that its main and extra hits match; a draw's is the best of its lines'.
//
// A line's hits in a draw are a few table look-ups, its tier one more; nothing is
// allocated per draw.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw_history.h"
#include "core/prize_tiers.h"
#include "core/system_store.h"

namespace sysproof {

// The wheel's lines as the draws see them: mainCount numbers each, then, in a game of a
// second pool, extraCount extras.
struct WheelLines {
    LinesView lines;
    int mainCount = 0;
    int extraCount = 0;  // 0 unless the extras are a second pool's
};

struct DrawResults {
    int tierCount = 0;
    std::int32_t drawCount = 0;
    std::int32_t lineCount = 0;
    // Per draw, in the file's order: its best tier, or TierTable::noTier.
    std::vector<std::int8_t> bestTier;
    // Per draw, tierCount counts: the lines whose tier it was.
    std::vector<std::int32_t> linesPerTier;
    // In total.
    std::vector<std::int64_t> drawsPerTier;  // draws whose best tier it was
    std::int64_t drawsWithoutPrize = 0;
    std::int32_t longestDryRun = 0;        // consecutive draws without a prize
    std::int32_t longestDryRunFirst = -1;  // its first draw (from 0), -1 when none
    // The line (from 0) that won a prize in the most draws, the first of the wheel among
    // equals; -1 when no line ever won.
    std::int32_t mostWinningLine = -1;
    std::int64_t mostWinningLineWins = 0;

    std::span<const std::int32_t> linesOfDraw(std::int32_t draw) const {
        return {linesPerTier.data() +
                    static_cast<std::size_t>(draw) * static_cast<std::size_t>(tierCount),
                static_cast<std::size_t>(tierCount)};
    }
};

// tiers: the game's, best first.
inline DrawResults evaluateDraws(const WheelLines& wheel, const DrawHistory& history,
                                 std::span<const PrizeTier> tiers) {
    const GameShape& shape = history.shape();
    const TierTable table(tiers);
    DrawResults results;
    results.tierCount = static_cast<int>(tiers.size());
    results.drawCount = history.count();
    results.lineCount = wheel.lines.count;
    const auto draws = static_cast<std::size_t>(history.count());
    const auto lines = static_cast<std::size_t>(wheel.lines.count);
    const auto tierCount = tiers.size();
    results.bestTier.assign(draws, TierTable::noTier);
    results.linesPerTier.assign(draws * tierCount, 0);
    results.drawsPerTier.assign(tierCount, 0);

    // A line's hits in a draw come as one sum: each drawn main number it holds adds 1,
    // each bonus or extra number 16 (a line holds at most 7 of either), and the sum
    // names the tier. A bonus from the main pool is met by a line's main numbers, extras
    // of a second pool by the line's own extras; they weigh in separate tables.
    constexpr int extraWeight = 16;
    std::array<std::int8_t, 256> tierOfSum{};
    tierOfSum.fill(TierTable::noTier);
    for (int m = 0; m <= wheel.mainCount; ++m) {
        for (int e = 0; e <= shape.extraCount; ++e) {
            tierOfSum[static_cast<std::size_t>(m + extraWeight * e)] =
                static_cast<std::int8_t>(table.tierOf(m, e));
        }
    }
    const int perLine = wheel.mainCount + wheel.extraCount;
    std::vector<std::uint8_t> numbers(lines * static_cast<std::size_t>(perLine));
    for (std::size_t r = 0; r < lines; ++r) {
        const std::int32_t* line = wheel.lines.line(static_cast<std::int32_t>(r));
        for (int i = 0; i < perLine; ++i) {
            numbers[r * static_cast<std::size_t>(perLine) + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(line[i]);
        }
    }
    // Numbers up to 90 in the main pool, 50 in a second one.
    std::array<std::uint8_t, 128> mainWeights{};
    std::array<std::uint8_t, 128> extraWeights{};
    std::vector<std::int64_t> winsPerLine(lines, 0);
    std::int32_t dryRun = 0;
    for (std::int32_t d = 0; d < history.count(); ++d) {
        for (const std::int32_t n : history.mainNumbers(d)) {
            mainWeights[static_cast<std::size_t>(n)] = 1;
        }
        for (const std::int32_t n : history.extraNumbers(d)) {
            (shape.hasSecondPool() ? extraWeights : mainWeights)[static_cast<std::size_t>(n)] =
                extraWeight;
        }
        std::int32_t* perTier =
            results.linesPerTier.data() + static_cast<std::size_t>(d) * tierCount;
        int best = results.tierCount;
        const std::uint8_t* line = numbers.data();
        for (std::size_t r = 0; r < lines; ++r, line += perLine) {
            int sum = 0;
            for (int i = 0; i < wheel.mainCount; ++i) {
                sum += mainWeights[line[i]];
            }
            for (int i = wheel.mainCount; i < perLine; ++i) {
                sum += extraWeights[line[i]];
            }
            const int tier = tierOfSum[static_cast<std::size_t>(sum)];
            if (tier != TierTable::noTier) {
                ++perTier[tier];
                ++winsPerLine[r];
                best = tier < best ? tier : best;
            }
        }
        for (const std::int32_t n : history.mainNumbers(d)) {
            mainWeights[static_cast<std::size_t>(n)] = 0;
        }
        for (const std::int32_t n : history.extraNumbers(d)) {
            (shape.hasSecondPool() ? extraWeights : mainWeights)[static_cast<std::size_t>(n)] = 0;
        }
        if (best < results.tierCount) {
            results.bestTier[static_cast<std::size_t>(d)] = static_cast<std::int8_t>(best);
            ++results.drawsPerTier[static_cast<std::size_t>(best)];
            dryRun = 0;
        } else {
            ++results.drawsWithoutPrize;
            ++dryRun;
            if (dryRun > results.longestDryRun) {
                results.longestDryRun = dryRun;
                results.longestDryRunFirst = d - dryRun + 1;
            }
        }
    }
    for (std::size_t r = 0; r < lines; ++r) {
        if (winsPerLine[r] > results.mostWinningLineWins) {
            results.mostWinningLineWins = winsPerLine[r];
            results.mostWinningLine = static_cast<std::int32_t>(r);
        }
    }
    return results;
}

}  // namespace sysproof
