/*
 * Turns a pass's record into the texts of its grid column, as pairs of control identifier and text
 * in the order they are to be set. passCellTexts fills one column after its pass and
 * clearedGridTexts resets all three; both take their identifiers from grid::columns, so they
 * address the same cells. The single-cell functions format the numbers through digit masks.
 */
#include "ui/result_grid.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <cassert>

namespace sysproof {

std::string passTimeText(int passIndex, double seconds) {
    assert(passIndex >= 0);
    // A run-time game may run more passes than the window's three columns: the later ones
    // read as the third.
    const std::size_t shown =
        std::min<std::size_t>(static_cast<std::size_t>(passIndex), grid::columns.size() - 1);
    const PassColumn& column = grid::columns[shown];
    return trimSpaces(formatMasked(seconds, column.timeMask)) + std::string(column.timeUnit);
}

std::string winCountText(std::int32_t lines) {
    return formatMasked(lines, masks::winCount);
}

std::string testedCountText(std::int32_t subsets) {
    return formatMasked(subsets, masks::testedCount);
}

std::string firstBadNumberText(std::int32_t number) {
    return formatMasked(number, masks::firstBadNumber);
}

std::optional<std::string> winCellText(const Game& game, std::size_t row, const PassRecord& pass) {
    const int level = game.winLevels[row];
    // Also guards the index below: level 3 reads worst[2], and a level above pass.size is never
    // looked up.
    if (level > pass.size) {
        return std::nullopt;
    }
    return winCountText(pass.worst[static_cast<std::size_t>(level - 1)]);
}

std::vector<CellText> passCellTexts(const Game& game, int passIndex, const PassRecord& pass) {
    assert(passIndex >= 0 && passIndex < 3);
    const PassColumn& column = grid::columns[static_cast<std::size_t>(passIndex)];
    std::vector<CellText> cells;
    // Time, three win cells and tested count, then one cell per number of the subset: at most 9
    // for size 4.
    cells.reserve(5 + static_cast<std::size_t>(pass.size));
    cells.push_back({column.timeCell, passTimeText(passIndex, pass.seconds)});
    for (std::size_t row = 0; row < 3; ++row) {
        if (std::optional<std::string> text = winCellText(game, row, pass)) {
            // Relies on grid::columnsFit holding for the game, so that a level within the pass has
            // a nonzero identifier.
            cells.push_back({column.winCells[row], std::move(*text)});
        }
    }
    cells.push_back({column.testedCell, testedCountText(pass.tested)});
    // Empty texts are written too, so an earlier bad subset does not stay on show.
    for (int k = 0; k < pass.size; ++k) {
        cells.push_back({column.firstBadCell + k,
                         pass.stoppedAtBadSubset()
                             ? firstBadNumberText(pass.firstBad[static_cast<std::size_t>(k)])
                             : std::string()});
    }
    return cells;
}

std::vector<CellText> clearedGridTexts() {
    std::vector<CellText> cells;
    for (const PassColumn& column : grid::columns) {
        cells.push_back({column.timeCell, std::string(column.clearedTimeText)});
        for (const int cell : column.winCells) {
            if (cell != 0) {
                cells.push_back({cell, std::string(grid::emptyCount)});
            }
        }
        cells.push_back({column.testedCell, std::string(grid::emptyCount)});
        // Clears the column's full width, while passCellTexts writes pass.size cells.
        for (int k = 0; k < column.firstBadWidth; ++k) {
            cells.push_back({column.firstBadCell + k, std::string()});
        }
    }
    return cells;
}

}  // namespace sysproof
