/*
 * Renders a finished CheckRecord as the readable report: a list of named fields, then warnings
 * about misaligned records or an unlikely shape, then the result grid or a sentence that no valid
 * line was found. The grid is taken from the record's label texts, looked up by control
 * identifier, rather than from its pass records, so it repeats what the window's cells would show.
 */
#include "ui/headless/check_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/control_ids.h"
#include "ui/read_messages.h"

namespace sysproof {
namespace {

// Also the number of win rows in resultGrid, so changing it alters both directions of the grid and
// must fit the control tables indexed there.
constexpr int gridColumns = 3;
constexpr std::string_view noValue = "-";
constexpr std::string_view timeCaption = "used time";

struct GridRow {
    std::string caption;
    std::array<std::string, gridColumns> cells;
};

// The digit cells of one column as "1 2 3 8 9", or "-" when the pass found no bad subset.
std::string firstBadText(const CheckRecord& record, int column) {
    std::string joined;
    // A column's digit cells have consecutive identifiers: a count of 4 reads first to first + 3.
    // Blank cells are skipped, so no stray spaces appear between digits.
    const int first = control::firstBadCells[column];
    for (int id = first; id < first + control::firstBadCellCount[column]; ++id) {
        const std::string& digit = record.label(id);
        if (!digit.empty()) {
            joined += (joined.empty() ? "" : " ") + digit;
        }
    }
    return joined.empty() ? std::string(noValue) : joined;
}

std::vector<GridRow> resultGrid(const CheckRecord& record) {
    std::vector<GridRow> rows;
    // The title row keeps an empty caption, which leaves the top left corner of the table blank.
    GridRow titles;
    GridRow times{std::string(timeCaption), {}};
    for (int column = 0; column < gridColumns; ++column) {
        titles.cells[column] = record.label(control::passTitles[column]);
        times.cells[column] = record.label(control::timeCells[column]);
    }
    // The order of these calls is the order on screen: titles, times, three win rows, tested
    // counts, first bad subset.
    rows.push_back(titles);
    rows.push_back(times);
    for (int row = 0; row < gridColumns; ++row) {
        GridRow wins{record.label(control::rowCaptions[row]), {}};
        for (int column = 0; column < gridColumns; ++column) {
            wins.cells[column] = record.label(control::winCells[column][row]);
        }
        rows.push_back(wins);
    }
    GridRow tested{record.label(control::testedCaption), {}};
    GridRow firstBad{record.label(control::firstBadCaption), {}};
    for (int column = 0; column < gridColumns; ++column) {
        tested.cells[column] = record.label(control::testedCells[column]);
        firstBad.cells[column] = firstBadText(record, column);
    }
    rows.push_back(tested);
    rows.push_back(firstBad);
    return rows;
}

std::string padded(const std::string& text, std::size_t width) {
    // The comparison comes before the subtraction because sizes are unsigned: a text longer than
    // width would otherwise wrap to a huge count. Such a text is returned whole.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string gridTable(const std::vector<GridRow>& rows) {
    constexpr std::size_t gap = 3;
    // Widths need a full pass over the rows before any line is written, since the last row may
    // hold the widest cell.
    std::size_t captionWidth = 0;
    std::array<std::size_t, gridColumns> widths{};
    for (const GridRow& row : rows) {
        captionWidth = std::max(captionWidth, row.caption.size());
        for (int column = 0; column < gridColumns; ++column) {
            widths[column] = std::max(widths[column], row.cells[column].size());
        }
    }
    std::string table;
    for (const GridRow& row : rows) {
        std::string line = padded(row.caption, captionWidth + gap);
        for (int column = 0; column < gridColumns; ++column) {
            line += padded(row.cells[column], widths[column] + gap);
        }
        // Drops the padding after the last filled cell. For a row of blanks only, find_last_not_of
        // gives npos, and npos + 1 is 0, so the whole line is erased and an empty one remains.
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + "\n";
    }
    return table;
}

std::string field(std::string_view name, const std::string& value) {
    // The longest name used below, "skipped records", takes 16 characters with its colon, which
    // leaves one space before the value. A longer name would run into its value.
    constexpr std::size_t width = 17;
    return padded(std::string(name) + ":", width) + value + "\n";
}

}  // namespace

std::string checkReport(const CheckRecord& record) {
    const ReadStats& stats = record.stats;
    std::string report = std::string(record.programName) + ": check of a " +
                         std::string(record.game) + " system\n\n";
    report += field("file", record.file);
    report += field("lines", std::to_string(record.lineCount));
    report += field("highest number", std::to_string(record.highestNumber));
    report += field("skipped records", std::to_string(stats.skippedRecords()) +
                                           (stats.skippedRecords() > 0 ? " (invalid)" : ""));
    // Only a file with more lines than the game has different lines gets here.
    if (const std::int64_t dropped = stats.validRecords - record.lineCount; dropped > 0) {
        // With 12 valid records and a lineCount of 10 this reads "2 valid records beyond the
        // store's capacity".
        report += field("not stored", std::to_string(dropped) +
                                          (dropped == 1 ? " valid record" : " valid records") +
                                          " beyond the store's capacity");
    }
    report += field("estimate", record.estimate.empty() ? std::string(noValue) : record.estimate);

    if (const RecordAlignment& alignment = stats.alignment; alignment.misalignedRecords > 0) {
        std::string misaligned = std::to_string(alignment.misalignedRecords);
        misaligned += alignment.misalignedRecords == 1 ? " record" : " records";
        misaligned += " not at the start of a line, the first on line ";
        misaligned += std::to_string(alignment.firstLine);
        report += field("misaligned", misaligned);
        // The text so far ends in a newline, so the leading one makes a blank line before the
        // warning.
        report += "\nwarning: ";
        report += misalignmentMessage(alignment);
        report += "\n";
    }
    if (!record.likelyShape.empty()) {
        report += "\nwarning: ";
        report += record.likelyShape;
        report += "\n";
    }

    // Without test data there are no results to tabulate, so the sentence takes the grid's place.
    if (record.testDataEnabled) {
        report += "\n";
        report += gridTable(resultGrid(record));
    } else {
        report += "\n";
        report += noValidLineSentence();
        report += "\n";
    }
    return report;
}

}  // namespace sysproof
