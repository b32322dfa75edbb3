#pragma once

// Compile-time facts about one walk of the fast engine: which moments it carries,
// which count tables it needs, how its subsets are split into tasks and how wide its
// rows are. The check carries the moments from the prize floor up, the analysis every
// moment from 1 up; everything else follows from the pass size.

#include <cstdint>

#include "core/binomial.h"
#include "verify/fast/engine_support.h"

namespace sysproof::fast {

// Candidate last numbers handled together by the sweep; a row is read in whole lanes,
// so every row and table keeps this many spare entries at its end.
inline constexpr int laneCount = 8;

// One entry per candidate number of a row, plus the spare lanes.
template <class P>
inline constexpr int rowLengthOf = P::poolSize + laneCount;

// One entry per pair of candidate last numbers y < x below a leaf parent, at
// C(T - y, 2) + (T - x) (verify/fast/ranks.h, pairAt), plus the spare lanes.
template <class P>
inline constexpr int pairRowLengthOf = static_cast<int>(binomial(P::poolSize, 2)) + laneCount;

template <class P, int J, int Low>
struct PassShape {
    static_assert(supportsPass<P>(J), "the fast engine supports this pass size");
    static_assert(Low >= 1 && Low <= J, "the moments carried start at 1 or above");

    static constexpr int low = Low;
    // Moments M_k for k = low..J, held at index k - low.
    static constexpr int momentCount = J - Low + 1;
    // With J equal to pickSize the top count is "lines equal to the subset": it is kept
    // as sorted line keys or a byte per subset instead of a table of counts.
    static constexpr bool sparseTop = J == P::pickSize;
    static constexpr int denseHigh = sparseTop ? J - 1 : J;
    static constexpr int denseCount = denseHigh - Low + 1;
    static_assert(denseCount >= 1, "some set size of the moments is tabled");
    // Nodes of this depth sweep all their two-number completions at once.
    static constexpr int leafParentDepth = J - 2;
    // The walk below a task prefix of this many numbers runs on one thread; while holes
    // are written a prefix one number longer keeps each task's rows small.
    static constexpr int taskDepth = leafParentDepth < 2 ? leafParentDepth : 2;
    static constexpr int holeTaskDepth = leafParentDepth < 3 ? leafParentDepth : 3;
    static constexpr int rowLength = rowLengthOf<P>;

    // Row size s = k - 1 of moment index mi: the walk adds count rows of (s+1)-sets.
    static constexpr int rowSize(int mi) { return mi + Low - 1; }
};

}  // namespace sysproof::fast
