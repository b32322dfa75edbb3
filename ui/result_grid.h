#pragma once

// Which label of the result grid shows what, and in which text: the pure half of the
// verification run. The run sets these texts in exactly the order they come here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "session/check_record.h"
#include "ui/control_ids.h"
#include "ui/digit_mask.h"

namespace sysproof {

struct CellText {
    int controlId = 0;
    std::string text;

    bool operator==(const CellText&) const = default;
};

// One column of the grid per pass, the same identifiers in both games.
struct PassColumn {
    int timeCell;
    std::string_view timeMask;
    std::string_view timeUnit;
    std::string_view clearedTimeText;
    // Rows of the profile's winLevels, top row first; 0 where the pass has no cell
    // because the level is above its subset size.
    std::array<int, 3> winCells;
    int testedCell;
    int firstBadCell;   // leftmost of the column's first-bad cells
    int firstBadWidth;  // how many of them exist; the run writes only the first j
};

namespace grid {

inline constexpr std::string_view emptyCount = "-------";
inline constexpr std::string_view testedCaption = "number of tested combinations";
inline constexpr std::string_view firstBadCaption = "first bad combination";

// Stands in the top row of the third column, where no level can be shown; it keeps
// the text the window created it with, so nothing here ever writes it.
inline constexpr int untouchedWinCell = control::winCells[2][0];

constexpr PassColumn columnOf(std::size_t pass, std::string_view timeMask,
                              std::string_view timeUnit, std::string_view clearedTimeText) {
    const auto& cells = control::winCells[pass];
    return {control::timeCells[pass],
            timeMask,
            timeUnit,
            clearedTimeText,
            {cells[0] == untouchedWinCell ? 0 : cells[0], cells[1], cells[2]},
            control::testedCells[pass],
            control::firstBadCells[pass],
            control::firstBadCellCount[pass]};
}

// Clearing gives the third time cell "used time inseconds", not the text the window
// creates it with; that is how the label has always read after a file read.
inline constexpr std::array<PassColumn, 3> columns{{
    columnOf(0, masks::firstPassTime, " sec", "used time in seconds"),
    columnOf(1, masks::laterPassTime, " sec.", "used time in seconds"),
    columnOf(2, masks::laterPassTime, " sec", "used time inseconds"),
}};

// The table fits the game: a pass has a win cell exactly for the levels it can
// reach, and enough first-bad cells for its subset.
constexpr bool columnsFit(const Game& game) {
    if (game.passSizes.size() != columns.size() || game.winLevels.size() != 3) {
        return false;
    }
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const PassColumn& column = columns[pass];
        if (game.passSizes[pass] > column.firstBadWidth) {
            return false;
        }
        for (std::size_t row = 0; row < 3; ++row) {
            const bool shown = game.winLevels[row] <= game.passSizes[pass];
            if (shown != (column.winCells[row] != 0)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace grid

// The texts of one cell each, shared by the window's grid and the readable report.
// passIndex is 0, 1, 2 (a pass after the third reads as the third).
std::string passTimeText(int passIndex, double seconds);
std::string winCountText(std::int32_t lines);
std::string testedCountText(std::int32_t subsets);
std::string firstBadNumberText(std::int32_t number);
// The row's level as its cell shows it: the worst count, or nothing where the level is
// above the pass's subset size.
std::optional<std::string> winCellText(const Game& game, std::size_t row, const PassRecord& pass);

// The texts of one pass's column after the pass, in the order they are set: time,
// win cells top row first, tested count, then the first j first-bad cells (the bad
// subset, or empty texts when the pass found none). passIndex is 0, 1 or 2.
std::vector<CellText> passCellTexts(const Game& game, int passIndex, const PassRecord& pass);

// The grid as it stands before any run on a freshly read system, column by column:
// time cell, win and tested cells, then every first-bad cell of the column.
std::vector<CellText> clearedGridTexts();

}  // namespace sysproof
