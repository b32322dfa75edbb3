#pragma once

// The record of one --fill, --trim or --build, and its two faces: the readable report
// and the JSON object.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wheel/wheel_search.h"

namespace sysproof {

// One pass of the game over the wheel's numbers, as the analysis judges it.
struct WheelPass {
    int size = 0;              // j drawn numbers
    std::int64_t subsets = 0;  // sets of j of the wheel's numbers
    int guarantee = 0;         // every such set meets a line in at least this many
    std::int64_t holes = 0;    // sets whose best line holds fewer than the hole level
};

struct WheelRecord {
    std::string_view programName;
    std::string_view game;  // "7/39"
    wheel::WheelTask task = wheel::WheelTask::build;
    int hits = 0;   // T
    int drawn = 0;  // M
    int lineSize = 0;
    std::int64_t numberCount = 0;  // the wheel's numbers
    std::string file;              // the file read, "" for build
    // The lines of the file read that were skipped (read by lines), each its line
    // number and why, and the sentence that tells them; none for build.
    bool byLines = false;
    std::int64_t skippedLineCount = 0;
    std::vector<std::pair<std::int64_t, std::string>> skippedLineWhys;
    std::string skippedLinesMessage;
    std::string out;  // the file written
    std::int64_t linesBefore = 0;
    std::int64_t linesAfter = 0;
    std::int64_t holesBefore = 0;  // sets of M the lines miss, by the analysis engine
    std::int64_t holesAfter = 0;
    // The game's passes over the wheel's numbers; before is empty for build.
    int holeLevel = 0;  // the game's prize floor
    std::vector<WheelPass> passesBefore;
    std::vector<WheelPass> passesAfter;
    std::int64_t lowerBound = 0;
    std::int64_t candidatesScored = 0;
    double seconds = 0;  // of the search, the judging inside it left out
    // Of each phase: the file read, the search (its counting too), the exact judging of
    // the lines before and after and of the game's passes over them, the wheel written.
    struct Phases {
        double reading = 0;
        double search = 0;
        double judging = 0;
        double writing = 0;
    } phases;
    int threads = 0;         // the search's chains
    int judgingThreads = 0;  // the most that a judging pass started
    // The clock, not the work, ended the search: the same seed may give another wheel.
    bool timeRanOut = false;
    // Trim ran out of time before it had counted the file: the lines are the file's own.
    bool countsUnbuilt = false;
};

std::string_view wheelTaskName(wheel::WheelTask task);  // "fill", "trim", "build"

std::string wheelReport(const WheelRecord& record);
std::string wheelJson(const WheelRecord& record);

}  // namespace sysproof
