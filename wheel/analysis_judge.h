#pragma once

// The holes of a wheel counted by the analysis engine, as the programs judge any wheel:
// the wheel's numbers renamed 1..v in their order, one analysis pass of size M over all
// of them with T as the hole level. Where the engine cannot take the shape (M above K,
// a line number outside the list, no game of v numbers with lines of K) the exact judge
// of this layer counts them instead.

#include <cstdint>
#include <vector>

#include "wheel/wheel_shape.h"

namespace sysproof::wheel {

// True when analysisHoles asks the analysis engine, false when it falls back.
bool analysisJudges(const WheelShape& shape, const std::vector<std::int32_t>& lines);

// threads: those the run was given (--threads; 0 every core). The engine's pass starts no
// more, and fewer where its draws would not keep them busy; the exact judge runs on one.
std::int64_t analysisHoles(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                           int threads);

// The threads analysisHoles works on for these lines.
int analysisJudgeThreads(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                         int threads);

// The threads a pass of the analysis engine over `subsets` sets starts, given `threads`.
int analysisPassThreads(int threads, std::int64_t subsets);

}  // namespace sysproof::wheel
