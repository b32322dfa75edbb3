#pragma once

// The wheel request the tests of the wheel commands start from, and a search that
// breaks the guarantee on purpose.

#include <cstdint>
#include <string>
#include <vector>

#include "session/wheel_record.h"
#include "wheel/wheel_search.h"

namespace sysproof::testing {

// --fill 2/2 FILE --out OUT --seconds 0.2 --threads 1: over 3/9, the smallest wheel that
// holds is a design of 12 lines, found well within the seconds.
inline WheelRequest fillTwoIfTwo(const std::string& file, const std::string& out) {
    WheelRequest request;
    request.task = wheel::WheelTask::fill;
    request.hits = 2;
    request.drawn = 2;
    request.file = file;
    request.out = out;
    request.seconds = 0.2;
    request.threads = 1;
    return request;
}

// The search's wheel without its first line: the judge must refuse it.
inline wheel::WheelSearchResult losesALine(wheel::WheelTask task, const wheel::WheelShape& shape,
                                           const std::vector<std::int32_t>& given,
                                           const wheel::SearchSettings& settings) {
    wheel::WheelSearchResult result = wheel::searchWheel(task, shape, given, settings);
    result.lines.erase(result.lines.begin(), result.lines.begin() + shape.lineSize);
    --result.lineCount;
    return result;
}

}  // namespace sysproof::testing
