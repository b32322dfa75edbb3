#pragma once

// What a wheel would have won in the draws already seen: for each draw, the best prize
// tier some line reached and how many lines reached each tier; over all of them, the
// draws of each tier, those without a prize, the longest run of draws without one, and
// the line that won in the most draws. A line's tier in a draw is the first listed tier
// that its main and extra hits match; a draw's is the best of its lines'.
//
// Each line and each draw becomes a bit set of its numbers once, so a line's hits in a
// draw are two popcounts and its tier one table look-up; nothing is allocated per draw.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw_history.h"
#include "core/system_store.h"

namespace sysproof {

// Numbers 1..127 as bits.
struct NumberBits {
    std::array<std::uint64_t, 2> words{};

    void add(std::int32_t number) {
        words[static_cast<std::size_t>(number >> 6)] |= std::uint64_t{1} << (number & 63);
    }
    int common(const NumberBits& other) const {
        return std::popcount(words[0] & other.words[0]) + std::popcount(words[1] & other.words[1]);
    }
};

// For each count of main hits (0..mainCount) and of extra hits (0..extraCount), the index
// of the first listed tier it matches, or noTier.
class TierLookup {
  public:
    static constexpr std::int8_t noTier = -1;

    TierLookup(int mainCount, int extraCount, int tierCount)
        : mainCount_(mainCount), extraCount_(extraCount), tierCount_(tierCount) {
        index_.fill(noTier);
    }

    int tierCount() const { return tierCount_; }
    int mainCount() const { return mainCount_; }

    // Called best tier first: each pair of hits keeps the first tier set for it.
    void match(int mainHits, int extraHits, int tier) {
        std::int8_t& slot = index_[at(mainHits, extraHits)];
        if (slot == noTier) {
            slot = static_cast<std::int8_t>(tier);
        }
    }
    int tierOf(int mainHits, int extraHits) const { return index_[at(mainHits, extraHits)]; }

  private:
    std::size_t at(int mainHits, int extraHits) const {
        return static_cast<std::size_t>(mainHits * (extraCount_ + 1) + extraHits);
    }

    int mainCount_ = 0;
    int extraCount_ = 0;
    int tierCount_ = 0;
    // 0..7 main hits times 0..3 extra hits.
    std::array<std::int8_t, 8 * 4> index_{};
};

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
    // Per draw, in the file's order: its best tier, or TierLookup::noTier.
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

inline DrawResults evaluateDraws(const WheelLines& wheel, const DrawHistory& history,
                                 const TierLookup& tiers) {
    const DrawShape& shape = history.shape();
    DrawResults results;
    results.tierCount = tiers.tierCount();
    results.drawCount = history.count();
    results.lineCount = wheel.lines.count;
    const auto draws = static_cast<std::size_t>(history.count());
    const auto lines = static_cast<std::size_t>(wheel.lines.count);
    const auto tierCount = static_cast<std::size_t>(tiers.tierCount());
    results.bestTier.assign(draws, TierLookup::noTier);
    results.linesPerTier.assign(draws * tierCount, 0);
    results.drawsPerTier.assign(tierCount, 0);

    // A bonus from the main pool is met by a line's main numbers; extras of a second
    // pool by the line's own extras.
    std::vector<NumberBits> mainBits(lines);
    std::vector<NumberBits> extraBits(lines);
    for (std::size_t r = 0; r < lines; ++r) {
        const std::int32_t* line = wheel.lines.line(static_cast<std::int32_t>(r));
        for (int i = 0; i < wheel.mainCount; ++i) {
            mainBits[r].add(line[i]);
        }
        for (int i = 0; i < wheel.extraCount; ++i) {
            extraBits[r].add(line[wheel.mainCount + i]);
        }
        if (shape.extrasFromMainPool) {
            extraBits[r] = mainBits[r];
        }
    }
    std::vector<std::int64_t> winsPerLine(lines, 0);
    std::int32_t dryRun = 0;
    for (std::int32_t d = 0; d < history.count(); ++d) {
        NumberBits drawnMain;
        NumberBits drawnExtras;
        for (const std::int32_t n : history.mainNumbers(d)) {
            drawnMain.add(n);
        }
        for (const std::int32_t n : history.extraNumbers(d)) {
            drawnExtras.add(n);
        }
        std::int32_t* perTier =
            results.linesPerTier.data() + static_cast<std::size_t>(d) * tierCount;
        int best = tiers.tierCount();
        for (std::size_t r = 0; r < lines; ++r) {
            const int tier =
                tiers.tierOf(mainBits[r].common(drawnMain), extraBits[r].common(drawnExtras));
            if (tier != TierLookup::noTier) {
                ++perTier[tier];
                ++winsPerLine[r];
                best = tier < best ? tier : best;
            }
        }
        if (best < tiers.tierCount()) {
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
