#pragma once

// A wheel for T if M (1 < T < M) made of smaller ones: the numbers split into g groups,
// g (T - 1) < M, and in each group every T-set in some line. Any M numbers drawn hold T
// of one group (pigeonhole), and those T lie in a line. The group sizes are chosen,
// from near-equal ones, so that the groups' coverings, each found by the search, add up
// to the fewest lines.

#include <cstdint>
#include <vector>

#include "wheel/wheel_search.h"

namespace sysproof::wheel {

struct GroupWheel {
    std::vector<std::int32_t> lines;                // lineSize numbers each
    std::vector<std::vector<std::int32_t>> groups;  // the numbers of each group
    std::int64_t lineCount = 0;                     // 0: no construction applies
    std::int64_t scored = 0;
    bool timeRanOut = false;  // some group's search was ended by the clock
};

GroupWheel buildByGroups(const WheelShape& shape, const SearchSettings& settings);

// Of the wheel's lines, those still needed beside `given`: every T-set inside a group
// must lie in a line, given or kept; a line whose T-sets inside groups all lie in other
// lines too is dropped, the last first. The guarantee holds as it did.
std::vector<std::int32_t> linesNeededBeside(const WheelShape& shape, const GroupWheel& wheel,
                                            const std::vector<std::int32_t>& given);

}  // namespace sysproof::wheel
