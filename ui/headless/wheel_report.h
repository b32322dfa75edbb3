#pragma once

// The record of one --fill, --trim or --build, and its two faces: the readable report
// and the JSON object.

#include <cstdint>
#include <string>
#include <string_view>

#include "wheel/wheel_search.h"

namespace sysproof {

struct WheelRecord {
    std::string_view programName;
    std::string_view game;  // "7/39"
    wheel::WheelTask task = wheel::WheelTask::build;
    int hits = 0;   // T
    int drawn = 0;  // M
    int lineSize = 0;
    std::int64_t numberCount = 0;  // the wheel's numbers
    std::string file;              // the file read, "" for build
    std::string out;               // the file written
    std::int64_t linesBefore = 0;
    std::int64_t linesAfter = 0;
    std::int64_t holesBefore = 0;  // sets of M the lines miss, by the analysis engine
    std::int64_t holesAfter = 0;
    std::int64_t lowerBound = 0;
    std::int64_t candidatesScored = 0;
    double seconds = 0;
    int threads = 0;
};

std::string_view wheelTaskName(wheel::WheelTask task);  // "fill", "trim", "build"

std::string wheelReport(const WheelRecord& record);
std::string wheelJson(const WheelRecord& record);

}  // namespace sysproof
