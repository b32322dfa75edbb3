/*
 * Writes the readable report on a judged draw record and the phrases it is made of. drawsReport
 * sets out the tier table and calls the helpers for the longest run and the line that won most
 * often. Draw indices count from 0 here, while the places shown are the line numbers the history
 * keeps for those draws.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cli/analyze_figures.h"
#include "cli/draws_output.h"
#include "core/shown_name.h"
#include "ui/draw_messages.h"

namespace sysproof {

namespace {

// The separator goes in front of each number but the first, so an empty list gives an empty text.
std::string numbersList(const std::int32_t* numbers, std::size_t count, std::string_view between) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += i == 0 ? std::string() : std::string(between);
        text += std::to_string(numbers[i]);
    }
    return text;
}

// "line 123 (2024-05-17)" or "line 123".
std::string drawPlace(const DrawRecord& record, std::int32_t draw) {
    std::string text = "line " + std::to_string(record.history.line(draw));
    const std::string label = drawLabelText(record.history.label(draw));
    return label.empty() ? text : text + " (" + label + ")";
}

// Taking the larger of the two widths keeps a long text whole; resizing to width alone would cut
// it.
std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

}  // namespace

std::string drawNumbersText(const DrawRecord& record, std::int32_t draw) {
    const auto main = record.history.mainNumbers(draw);
    const auto extras = record.history.extraNumbers(draw);
    std::string text = numbersList(main.data(), main.size(), " ");
    // The plus sign appears only when the draw has extras.
    if (!extras.empty()) {
        text += " + " + numbersList(extras.data(), extras.size(), " ");
    }
    return text;
}

std::string mostWinningLineText(const DrawRecord& record) {
    const DrawResults& results = record.results;
    if (results.mostWinningLine < 0) {
        return "no line won a prize";
    }
    // A second pool's extras stand apart from the main numbers, as in the draws themselves.
    const std::vector<std::int32_t>& numbers = record.mostWinningNumbers;
    // The line's numbers are one flat list, main numbers first. With a pick size of 5, the list 3,
    // 7, 12, 19, 25, 2, 11 is shown as "3, 7, 12, 19, 25 + 2, 11". The minimum keeps the split
    // inside a shorter list, and a pick size of 0 or less leaves the list undivided.
    const int pick = record.shape().pickSize;
    const std::size_t main =
        pick > 0 ? std::min(numbers.size(), static_cast<std::size_t>(pick)) : numbers.size();
    std::string shown = numbersList(numbers.data(), main, ", ");
    if (main < numbers.size()) {
        shown += " + ";
        shown += numbersList(numbers.data() + main, numbers.size() - main, ", ");
    }
    return "line " + std::to_string(results.mostWinningLine + 1) + " (" + shown + "), a prize in " +
           figures::grouped(static_cast<std::uint64_t>(results.mostWinningLineWins)) + " of the " +
           figures::draws(static_cast<std::uint64_t>(results.drawCount));
}

std::string longestDryRunText(const DrawRecord& record) {
    const DrawResults& results = record.results;
    // This return comes first because with a length of 0 the last index below would fall before
    // the first.
    if (results.longestDryRun == 0) {
        return "none";
    }
    const std::int32_t first = results.longestDryRunFirst;
    // Both ends count: a run of 3 from index 4 ends at index 6. A run of one draw names its place
    // once, without "from" and "to".
    const std::int32_t last = first + results.longestDryRun - 1;
    std::string text = figures::draws(static_cast<std::uint64_t>(results.longestDryRun)) + ", ";
    if (first == last) {
        return text + drawPlace(record, first);
    }
    return text + "from " + drawPlace(record, first) + " to " + drawPlace(record, last);
}

std::string drawsReport(const DrawRecord& record) {
    const DrawResults& results = record.results;
    const auto total = static_cast<std::uint64_t>(results.drawCount);
    std::string text = "Draws of " + shownName(record.file) + ": " + figures::draws(total) +
                       " of " + drawFormText(record.shape()) + "\n";
    if (const std::string skipped = skippedDrawsMessage(record.skipped, record.shape());
        !skipped.empty()) {
        text += "  " + skipped + "\n";
    }
    constexpr std::size_t tierWidth = 10;
    constexpr std::size_t countWidth = 10;
    text += "  " + padded("prize", tierWidth) + padded("draws", countWidth) + "share\n";
    const auto row = [&](const std::string& tier, std::uint64_t draws) {
        return "  " + padded(tier, tierWidth) + padded(figures::grouped(draws), countWidth) +
               figures::share(draws, total, 2) + "\n";
    };
    // Labels and counts are read by the same index, so drawsPerTier needs an entry for each label.
    for (std::size_t t = 0; t < record.tierLabels.size(); ++t) {
        text += row(record.tierLabels[t], static_cast<std::uint64_t>(results.drawsPerTier[t]));
    }
    text += row("no prize", static_cast<std::uint64_t>(results.drawsWithoutPrize));
    text += "  longest run without a prize: " + longestDryRunText(record) + "\n";
    // The note on ties is left out when no line won.
    text += "  won most often: " + mostWinningLineText(record) +
            (results.mostWinningLine >= 0 ? " (on a tie, the first of them in the wheel)\n" : "\n");
    return text;
}

}  // namespace sysproof
