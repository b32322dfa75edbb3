#pragma once

// The analysis page's answer to a pass with holes: how many lines --fill adds to the
// wheel to close them, found by a quick run made while the page is made. The run is
// the same every time (one thread, a fixed seed, a fixed budget of moves that ends it
// long before its clock), so the page of a file reads alike wherever it is made. Above
// a number of sets where even that run would make the page slow, none is made and the
// page says which command would.

#include <cstdint>
#include <vector>

#include "core/system_store.h"

namespace sysproof {

struct AnalyzeRecord;

struct QuickFill {
    int size = 0;      // the pass: sets of size j
    int hits = 0;      // the hole level G, so the fill of "G if j"
    bool ran = false;  // false: too many sets for a quick run
    std::int64_t linesAdded = 0;
    // The filled wheel when the run was made: the file's lines first, in their order,
    // then the lines added; lineSize numbers each, ascending within a line.
    std::vector<std::int32_t> wheel;
    int lineSize = 0;
};

// The sets of j of the wheel's numbers, and the wheel's lines, above which no quick run
// is made: a run's moves each walk some of the sets, and every line is counted first.
inline constexpr std::int64_t quickFillSetLimit = std::int64_t{1} << 15;
inline constexpr std::int32_t quickFillLineLimit = 5000;

// One entry per pass of the record with holes that a fill of the hole level can close,
// in the passes' order; lines are the wheel's, as the analysis read them.
std::vector<QuickFill> quickFills(const AnalyzeRecord& record, const LinesView& lines);

}  // namespace sysproof
