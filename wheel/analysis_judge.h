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

std::int64_t analysisHoles(const WheelShape& shape, const std::vector<std::int32_t>& lines);

}  // namespace sysproof::wheel
