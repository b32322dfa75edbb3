#include "cli/quick_fill.h"

#include "cli/analyze_record.h"
#include "core/binomial.h"
#include "wheel/checked_wheel.h"

namespace sysproof {

namespace {

// Moves of the local search after the greedy lines: enough to drop a line or two of them
// on the examples, few enough that a page's runs take under a second there.
constexpr std::int64_t quickFillMoves = 2000;
// Only a guard: the moves end the run long before on every shape below the set limit.
constexpr double quickFillSeconds = 30;

}  // namespace

std::vector<QuickFill> quickFills(const AnalyzeRecord& record, const LinesView& lines) {
    std::vector<QuickFill> fills;
    std::vector<std::int32_t> given;
    for (const AnalysisPassResult& pass : record.passes) {
        if (pass.holes == 0 || record.holeLevel > pass.size || record.holeLevel > record.pickSize) {
            continue;  // nothing to close, or no line could close it
        }
        wheel::WheelShape shape;
        shape.lineSize = record.pickSize;
        shape.guarantee = wheel::Guarantee{record.holeLevel, pass.size};
        shape.numbers = record.numbers;
        if (!wheel::shapeRefusal(shape).empty()) {
            continue;
        }
        QuickFill fill;
        fill.size = pass.size;
        fill.hits = record.holeLevel;
        if (binomial(static_cast<int>(record.numbers.size()), pass.size) <= quickFillSetLimit &&
            lines.count <= quickFillLineLimit) {
            if (given.empty()) {
                for (std::int32_t r = 0; r < lines.count; ++r) {
                    given.insert(given.end(), lines.line(r), lines.line(r) + lines.stride);
                }
            }
            wheel::SearchSettings settings;
            settings.seconds = quickFillSeconds;
            settings.movesPerChain = quickFillMoves;
            settings.seed = 1;
            settings.threads = 1;
            const wheel::CheckedWheel checked =
                wheel::searchCheckedWheel(wheel::WheelTask::fill, shape, given, settings);
            if (checked.refused()) {
                continue;  // never tell of a wheel that did not hold
            }
            fill.ran = true;
            fill.linesAdded = checked.search.lineCount - lines.count;
            fill.wheel = checked.search.lines;
            fill.lineSize = shape.lineSize;
        }
        fills.push_back(fill);
    }
    return fills;
}

}  // namespace sysproof
