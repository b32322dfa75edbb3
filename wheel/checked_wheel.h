#pragma once

// The search's wheel judged before anyone writes it. A wheel that misses the guarantee
// (fill, build), opens a hole the given wheel did not have (trim), or has lost or moved a
// given line is refused: that is a fault of the search, never written as a result.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wheel/guarantee_check.h"
#include "wheel/wheel_search.h"

namespace sysproof::wheel {

// The holes of a wheel, counted exactly: the judge of the built-in games is their
// analysis engine, of the others checkGuarantee.
using WheelJudge =
    std::function<std::int64_t(const WheelShape& shape, const std::vector<std::int32_t>& lines)>;
using WheelSearcher = std::function<WheelSearchResult(
    WheelTask, const WheelShape&, const std::vector<std::int32_t>&, const SearchSettings&)>;

struct CheckedWheel {
    WheelSearchResult search;
    std::int64_t holesBefore = 0;  // of the given lines
    std::int64_t holesAfter = 0;   // of the wheel found, by the judge
    std::string refusal;           // empty: the wheel may be written

    bool refused() const { return !refusal.empty(); }
};

std::int64_t exactHoles(const WheelShape& shape, const std::vector<std::int32_t>& lines);

CheckedWheel searchCheckedWheel(WheelTask task, const WheelShape& shape,
                                const std::vector<std::int32_t>& given,
                                const SearchSettings& settings,
                                const WheelJudge& judge = exactHoles,
                                const WheelSearcher& searcher = searchWheel);

}  // namespace sysproof::wheel
