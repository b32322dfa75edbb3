/*
 * Renders a check record as plain text for a person. checkReport writes the facts of the read as
 * name and value lines, then warnings about the file's shape, then the result table or, with no
 * system, a sentence that says so. The table is made in two steps: resultGrid fills rows of cells,
 * and gridTable measures and pads them. The two rely on one rule: all rows have one cell per pass
 * of the game.
 */
#include "cli/check_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/shown_name.h"
#include "ui/read_messages.h"
#include "ui/result_grid.h"
#include "ui/window_texts.h"

namespace sysproof {
namespace {

constexpr std::string_view noValue = "-";
constexpr std::string_view timeCaption = "used time";

// One cell per pass of the game, in run order.
struct GridRow {
    std::string caption;
    std::vector<std::string> cells;
};

// The bad subset of a pass as "1 2 3 8 9", or "-" when the pass found none.
std::string firstBadText(const PassRecord& pass) {
    std::string joined;
    for (const std::int32_t number : pass.firstBad) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += firstBadNumberText(number);
    }
    return joined.empty() ? std::string(noValue) : joined;
}

// The window's grid, cell for cell, in the texts its cells show after the passes: a
// column per pass and a row per win level of the game, three of each in the built-in
// games.
std::vector<GridRow> resultGrid(const Game& game, const CheckRecord& record) {
    const std::size_t gridColumns = game.passSizes.size();
    // Columns come from the game, cells from the passes that ran. With three pass sizes and one
    // pass in the record, the last two columns keep their title and stay blank; the minimum also
    // stops a longer record from writing past the cells.
    const std::size_t passes = std::min<std::size_t>(record.passes.size(), gridColumns);
    const auto emptyRow = [gridColumns](std::string_view caption) {
        return GridRow{std::string(caption), std::vector<std::string>(gridColumns)};
    };
    std::vector<GridRow> rows;
    GridRow titles = emptyRow("");
    GridRow times = emptyRow(timeCaption);
    for (std::size_t column = 0; column < gridColumns; ++column) {
        titles.cells[column] = game.passTitles[column];
    }
    for (std::size_t column = 0; column < passes; ++column) {
        times.cells[column] = passTimeText(static_cast<int>(column), record.passes[column].seconds);
    }
    rows.push_back(titles);
    rows.push_back(times);
    for (std::size_t row = 0; row < game.winLevels.size(); ++row) {
        GridRow wins = emptyRow(game.winLabels[row]);
        for (std::size_t column = 0; column < passes; ++column) {
            wins.cells[column] = winCellText(game, row, record.passes[column])
                                     .value_or(std::string(grid::emptyCount));
        }
        rows.push_back(wins);
    }
    GridRow tested = emptyRow(grid::testedCaption);
    GridRow firstBad = emptyRow(grid::firstBadCaption);
    for (std::size_t column = 0; column < passes; ++column) {
        tested.cells[column] = testedCountText(record.passes[column].tested);
        firstBad.cells[column] = firstBadText(record.passes[column]);
    }
    rows.push_back(tested);
    rows.push_back(firstBad);
    return rows;
}

std::string padded(const std::string& text, std::size_t width) {
    // Sizes are unsigned, so the subtraction is made only when width is larger; otherwise it would
    // wrap to a huge count. Longer text is kept whole. Width is counted in bytes.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string gridTable(const std::vector<GridRow>& rows) {
    constexpr std::size_t gap = 3;
    std::size_t captionWidth = 0;
    // rows must not be empty, as front() is read at once; resultGrid meets this with its title
    // row. The widths come from a first walk over all rows, because the first line cannot be
    // padded before the last is measured.
    const std::size_t gridColumns = rows.front().cells.size();
    std::vector<std::size_t> widths(gridColumns);
    for (const GridRow& row : rows) {
        captionWidth = std::max(captionWidth, row.caption.size());
        for (std::size_t column = 0; column < gridColumns; ++column) {
            widths[column] = std::max(widths[column], row.cells[column].size());
        }
    }
    std::string table;
    for (const GridRow& row : rows) {
        std::string line = padded(row.caption, captionWidth + gap);
        for (std::size_t column = 0; column < gridColumns; ++column) {
            line += padded(row.cells[column], widths[column] + gap);
        }
        // Padding after the last cell is cut. For a line of spaces alone find_last_not_of gives
        // npos, and adding 1 wraps to 0, so the whole line is erased and a blank one is left.
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + "\n";
    }
    return table;
}

std::string field(std::string_view name, const std::string& value) {
    // "skipped records:" takes 16 characters, so 17 leaves it one space. A longer name would run
    // into its value.
    constexpr std::size_t width = 17;
    return padded(std::string(name) + ":", width) + value + "\n";
}

}  // namespace

std::string checkReport(const Game& game, const CheckRecord& record) {
    const ReadStats& stats = record.stats;
    std::string report = std::string(game.programName) + ": check of a " +
                         std::string(game.gameLabel) + " system\n\n";
    report += field("file", shownName(record.file));
    report += field("lines", std::to_string(record.lineCount));
    report += field("highest number", std::to_string(record.highestNumber));
    report += field("skipped records", std::to_string(stats.skippedRecords()) +
                                           (stats.skippedRecords() > 0 ? " (invalid)" : ""));
    // Read by lines, each skipped line is named under the count, with why.
    if (stats.mode == ReadMode::byLines) {
        for (const std::string& text : skippedLineTexts(stats.skipped, gameWords(game))) {
            // The 17 spaces must match the width in field(), so that the reasons stand under the
            // values.
            report += std::string(17, ' ') + text + "\n";
        }
    }
    // Only a file with more lines than the game has different lines gets here.
    if (const std::int64_t dropped = stats.validRecords - record.lineCount; dropped > 0) {
        // With 105 valid records and 100 lines stored this says "5 valid records"; with 101 it
        // says "1 valid record".
        report += field("not stored", std::to_string(dropped) +
                                          (dropped == 1 ? " valid record" : " valid records") +
                                          " beyond the store's capacity");
    }
    const std::string estimate = estimateText(record);
    report += field("estimate", estimate.empty() ? std::string(noValue) : estimate);

    if (const RecordAlignment& alignment = stats.alignment; alignment.misalignedRecords > 0) {
        std::string misaligned = std::to_string(alignment.misalignedRecords);
        misaligned += alignment.misalignedRecords == 1 ? " record" : " records";
        misaligned += " not at the start of a line, the first on line ";
        misaligned += std::to_string(alignment.firstLine);
        report += field("misaligned", misaligned);
        report += "\nwarning: ";
        report += misalignmentMessage(alignment);
        report += "\n";
    }
    // This warning stands apart from the one above, so a file can get both.
    if (const std::string likelyShape = likelyShapeSentence(stats, gameWords(game));
        !likelyShape.empty()) {
        report += "\nwarning: ";
        report += likelyShape;
        report += "\n";
    }

    if (record.hasSystem()) {
        report += "\n";
        report += gridTable(resultGrid(game, record));
    } else {
        report += "\n";
        report += noValidLineSentence();
        report += "\n";
    }
    return report;
}

}  // namespace sysproof
