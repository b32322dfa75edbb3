/*
 * Checks which text goes into which cell of the result grid, for the three passes of both games
 * and for a cleared grid. Made-up engine results, one kind for a pass that ran to its end and one
 * for a pass that stopped at an uncovered subset, are turned into a pass record and then into
 * cells. The cells are compared as whole lists, so a wrong control id, a wrong text, a missing
 * cell or a changed order all fail. The column tests share a table of rows that hold function
 * pointers, which lets one loop serve both game types.
 */
#include "ui/result_grid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/lottery_profile.h"
#include "session/check_session.h"
#include "verify/pass_results.h"

namespace sysproof {

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stay outside the one below. Without it a failed comparison would not
// print cells as id and text.
void PrintTo(const CellText& cell, std::ostream* os) {
    *os << cell.controlId << " [" << cell.text << "]";
}

namespace {

using CellTextsFn = std::vector<CellText> (*)(int, const PassResults&, double);

// A pass's cells from the records the engine leaves, as the session hands them on.
template <class P>
std::vector<CellText> cellsOf(int passIndex, const PassResults& results, double seconds) {
    // passIndex counts from 0, while the record is made for a subset size: 7, 6 and 5 numbers for
    // the passes of 7/39, and 6, 5 and 4 for those of 6/60.
    const int subsetSize = P::passSizes[static_cast<std::size_t>(passIndex)];
    return passCellTexts(gameOf<P>(), passIndex, passRecordOf<P>(subsetSize, results, seconds));
}

// Every worst slot holds a different count, so a cell that shows the wrong slot shows
// the wrong text.
PassResults normalEnd(std::int32_t tested) {
    PassResults results;
    // Runs up to and including maxPickSize, because slots are addressed by their own number: a
    // cell that shows "106" was filled from slot 6.
    for (int slot = 0; slot <= maxPickSize; ++slot) {
        results.worst[slot] = 100 + slot;
    }
    results.testedCount = tested;
    return results;
}

// Mimics a pass that ended at a subset no line covers well enough: the worst counts are all 0 and
// the subset's numbers are on record.
PassResults badStop(std::initializer_list<std::int32_t> subset, std::int32_t tested) {
    PassResults results;
    results.worst.fill(0);
    // The subset starts at slot 1, not 0, so {1, 2, 3, 8, 9} fills slots 1 to 5. A test that
    // filled slot 0 would shift each number by one cell.
    int slot = 1;
    for (std::int32_t number : subset) {
        results.firstBad[slot++] = number;
    }
    results.testedCount = tested;
    return results;
}

// Blank cells with consecutive control ids: emptyCells(1047, 7) gives 1047 to 1053. They are
// expected as real entries, since a column writes its number cells even when there is nothing to
// show, which wipes an earlier result.
std::vector<CellText> emptyCells(int first, int count) {
    std::vector<CellText> cells;
    for (int k = 0; k < count; ++k) {
        cells.push_back({first + k, ""});
    }
    return cells;
}

// Takes head by value, so the caller's list stays as it was and a braced list can be passed
// directly.
std::vector<CellText> join(std::vector<CellText> head, const std::vector<CellText>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct ColumnRow {
    std::string_view name;
    CellTextsFn texts;
    int passIndex;
    PassResults results;
    double seconds;
    std::vector<CellText> expected;
};

TEST(PassCellTexts, ColumnsOfBothGamesInTheOrderTheyAreSet) {
    // Times are rounded to two decimals and lose trailing zeros but keep the point: 1234.567 gives
    // 1234.57, 2.0 gives "2." and 86399.999 gives "86400.". Pass two alone ends in "sec." with a
    // full stop. The first 7/39 pass shows worst slots 6, 5 and 4, the first 6/60 pass 5, 4 and 3;
    // pass three has one worst cell fewer.
    const ColumnRow rows[] = {
        {"7/39 pass 1", &cellsOf<Lotto7of39>, 0, normalEnd(15380937), 1234.567,
         join({{1080, "1234.57 sec"},
               {1030, "106"},
               {1031, "105"},
               {1032, "104"},
               {1033, "15380937"}},
              emptyCells(1047, 7))},
        {"7/39 pass 2", &cellsOf<Lotto7of39>, 1, normalEnd(7), 0.5,
         join({{1081, "0.5 sec."}, {1035, "106"}, {1036, "105"}, {1037, "104"}, {1038, "7"}},
              emptyCells(1054, 6))},
        {"7/39 pass 3", &cellsOf<Lotto7of39>, 2, normalEnd(21), 2.0,
         join({{1082, "2. sec"}, {1041, "105"}, {1042, "104"}, {1043, "21"}}, emptyCells(1060, 5))},
        {"6/60 pass 1", &cellsOf<Lotto6of60>, 0, normalEnd(50063860), 0.0,
         join({{1080, "0. sec"}, {1030, "105"}, {1031, "104"}, {1032, "103"}, {1033, "50063860"}},
              emptyCells(1047, 6))},
        {"6/60 pass 2", &cellsOf<Lotto6of60>, 1, normalEnd(6), 10.01,
         join({{1081, "10.01 sec."}, {1035, "105"}, {1036, "104"}, {1037, "103"}, {1038, "6"}},
              emptyCells(1054, 5))},
        {"6/60 pass 3", &cellsOf<Lotto6of60>, 2, normalEnd(15), 86399.999,
         join({{1082, "86400. sec"}, {1041, "104"}, {1042, "103"}, {1043, "15"}},
              emptyCells(1060, 4))},
        {"7/39 pass 1, bad stop",
         &cellsOf<Lotto7of39>,
         0,
         badStop({1, 2, 3, 8, 9, 10, 11}, 426),
         0.004,
         {{1080, "0. sec"},
          {1030, "0"},
          {1031, "0"},
          {1032, "0"},
          {1033, "426"},
          {1047, "1"},
          {1048, "2"},
          {1049, "3"},
          {1050, "8"},
          {1051, "9"},
          {1052, "10"},
          {1053, "11"}}},
        {"7/39 pass 3, bad stop",
         &cellsOf<Lotto7of39>,
         2,
         badStop({1, 2, 3, 8, 9}, 39),
         0.125,
         {{1082, "0.12 sec"},
          {1041, "0"},
          {1042, "0"},
          {1043, "39"},
          {1060, "1"},
          {1061, "2"},
          {1062, "3"},
          {1063, "8"},
          {1064, "9"}}},
        {"6/60 pass 2, bad stop",
         &cellsOf<Lotto6of60>,
         1,
         badStop({1, 2, 7, 8, 9}, 165),
         95.675,
         {{1081, "95.67 sec."},
          {1035, "0"},
          {1036, "0"},
          {1037, "0"},
          {1038, "165"},
          {1054, "1"},
          {1055, "2"},
          {1056, "7"},
          {1057, "8"},
          {1058, "9"}}},
    };
    for (const ColumnRow& row : rows) {
        EXPECT_EQ(row.texts(row.passIndex, row.results, row.seconds), row.expected) << row.name;
    }
}

TEST(PassCellTexts, NoColumnOfEitherGameWritesTheSpareTopCellOfPassThree) {
    // Two games, three passes and two kinds of ending make twelve columns. The bad subset has
    // seven numbers even where the pass shows fewer, so surplus numbers are on offer as well.
    for (CellTextsFn texts : {&cellsOf<Lotto7of39>, &cellsOf<Lotto6of60>}) {
        for (int pass = 0; pass < 3; ++pass) {
            for (const PassResults& results : {normalEnd(1), badStop({1, 2, 3, 4, 5, 6, 7}, 1)}) {
                for (const CellText& cell : texts(pass, results, 1.0)) {
                    EXPECT_NE(cell.controlId, grid::untouchedWinCell) << "pass " << pass;
                }
            }
        }
    }
}

TEST(ClearedGridTexts, EveryCellInColumnOrderButTheSpareOne) {
    // The cleared grid takes no game, so it blanks 7, 6 and 5 number cells, the wider 7/39 layout.
    // That also covers the 6, 5 and 4 cells of 6/60, and nothing is left over when the game
    // changes.
    std::vector<CellText> expected = {{1080, "used time in seconds"},
                                      {1030, "-------"},
                                      {1031, "-------"},
                                      {1032, "-------"},
                                      {1033, "-------"}};
    expected = join(expected, emptyCells(1047, 7));
    expected = join(expected, {{1081, "used time in seconds"},
                               {1035, "-------"},
                               {1036, "-------"},
                               {1037, "-------"},
                               {1038, "-------"}});
    expected = join(expected, emptyCells(1054, 6));
    expected = join(
        expected,
        {{1082, "used time inseconds"}, {1041, "-------"}, {1042, "-------"}, {1043, "-------"}});
    expected = join(expected, emptyCells(1060, 5));
    EXPECT_EQ(clearedGridTexts(), expected);
}

}  // namespace
}  // namespace sysproof
