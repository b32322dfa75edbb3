#pragma once

// The draws of a history judged against the wheel just read: the record of numbers that
// every face of the draws renders (the report, the JSON, the CSV, the page).

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_history.h"
#include "core/draw_reader.h"
#include "core/prize_tiers.h"
#include "core/system_store.h"
#include "verify/draw_results.h"

namespace sysproof {

struct DrawRecord {
    std::string file;                     // the history's path as shown
    std::vector<std::string> tierLabels;  // best first, as --prizes writes them
    std::int64_t linesWithFields = 0;
    SkippedLines skipped;
    DrawHistory history{GameShape{}};
    DrawResults results;
    int lineNumbers = 0;                           // numbers on one line of the wheel
    std::vector<std::int32_t> mostWinningNumbers;  // the numbers of results.mostWinningLine

    const GameShape& shape() const { return history.shape(); }
};

// history and stats come from the read of `file`; tiers are the game's, best first.
inline DrawRecord judgeDraws(std::string file, DrawHistory history, const DrawReadStats& stats,
                             const WheelLines& wheel, std::span<const PrizeTier> tiers) {
    DrawRecord record;
    record.file = std::move(file);
    for (const PrizeTier& tier : tiers) {
        record.tierLabels.push_back(tierLabel(tier));
    }
    record.linesWithFields = stats.linesWithFields;
    record.skipped = stats.skipped;
    record.results = evaluateDraws(wheel, history, tiers);
    record.history = std::move(history);
    record.lineNumbers = wheel.mainCount + wheel.extraCount;
    if (record.results.mostWinningLine >= 0) {
        const std::int32_t* line = wheel.lines.line(record.results.mostWinningLine);
        record.mostWinningNumbers.assign(line, line + record.lineNumbers);
    }
    return record;
}

}  // namespace sysproof
