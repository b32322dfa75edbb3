#pragma once

// The exact judge of a written wheel, apart from the search's counts: every M-set of
// the numbers, one by one, against the T-sets that lie in some line. A line's numbers
// outside the list are not drawn, so they cover nothing.

#include <cstdint>
#include <vector>

#include "wheel/wheel_shape.h"

namespace sysproof::wheel {

struct GuaranteeCheck {
    std::int64_t draws = 0;                             // C(v, M)
    std::int64_t holes = 0;                             // draws meeting no line in T numbers
    std::vector<std::vector<std::int32_t>> firstHoles;  // lexicographic order, numbers

    bool holds() const { return holes == 0; }
};

// lines: lineSize numbers each, one after another. The shape is one shapeRefusal
// accepts.
GuaranteeCheck checkGuarantee(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                              int listedHoles = 100);

}  // namespace sysproof::wheel
