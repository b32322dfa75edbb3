#include "ui/result_grid.h"

namespace sysproof {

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
        for (int k = 0; k < column.firstBadWidth; ++k) {
            cells.push_back({column.firstBadCell + k, std::string()});
        }
    }
    return cells;
}

}  // namespace sysproof
