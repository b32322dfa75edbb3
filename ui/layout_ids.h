#pragma once

// Identifiers of the main window's result grid and picture, arranged by pass and row so
// that code filling or drawing the grid walks arrays instead of spelling out numbers.

#include <array>

namespace sysproof::layout_id {

inline constexpr int picture = 1083;
inline constexpr int firstBadFrame = 1065;

inline constexpr std::array<int, 3> passTitles{1012, 1013, 1014};
inline constexpr std::array<int, 3> timeCells{1080, 1081, 1082};
inline constexpr std::array<int, 3> rowCaptions{1016, 1017, 1018};
inline constexpr int testedCaption = 1019;

// winCells[pass][row], rows top first.
inline constexpr std::array<std::array<int, 3>, 3> winCells{
    {{1030, 1031, 1032}, {1035, 1036, 1037}, {1040, 1041, 1042}}};
inline constexpr std::array<int, 3> testedCells{1033, 1038, 1043};

// The digit cells of pass p run from firstBadCells[p] for firstBadCellCount[p] consecutive
// identifiers. The groups keep these widths in every game; a shorter game leaves the last
// cells empty.
inline constexpr std::array<int, 3> firstBadCells{1047, 1054, 1060};
inline constexpr std::array<int, 3> firstBadCellCount{7, 6, 5};

}  // namespace sysproof::layout_id
