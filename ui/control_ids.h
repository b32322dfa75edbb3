#pragma once

// Names for the main window's controls that code refers to. The layout table
// (ui/main_window_layout.cpp) is where every control is defined; it checks at compile
// time that each identifier here is one of its controls, of the kind named here.
// The grid's identifiers are arranged by pass and row, so that code filling or
// drawing the grid walks arrays instead of spelling out numbers.

#include <array>

namespace sysproof::control {

// The lowest and the highest identifier of the table.
inline constexpr int first = 1001;
inline constexpr int last = 1088;

// Labels the logic writes, and the buttons.
inline constexpr int highestNumber = 1011;
inline constexpr int lineCount = 1025;
inline constexpr int readFile = 1026;
inline constexpr int filePath = 1027;
inline constexpr int testData = 1028;
inline constexpr int theEnd = 1044;
inline constexpr int estimate = 1084;

inline constexpr int picture = 1083;
inline constexpr int firstBadFrame = 1065;
// The caption below the first-bad row.
inline constexpr int firstBadCaption = 1046;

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

}  // namespace sysproof::control
