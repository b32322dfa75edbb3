#pragma once

// What one --fill, --trim or --build asked for and what it made, as numbers: the request,
// the read, the search, the exact judging before and after, and each phase's seconds.
// The report, the JSON object and the page are each rendered from this one record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/read_listener.h"
#include "core/read_mode.h"
#include "wheel/wheel_search.h"

namespace sysproof {

// What a wheel run is asked to do; the command line's options add only how to answer.
struct WheelRequest {
    wheel::WheelTask task = wheel::WheelTask::build;
    int hits = 0;      // T
    int drawn = 0;     // M
    std::string file;  // fill, trim: the file to read
    std::string out;
    std::vector<std::int32_t> numbers;  // ascending and distinct; empty: those the lines use
    bool allNumbers = false;            // 1 up to the file's highest number besides
    double seconds = 10;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: every core
    ReadMode readMode = ReadMode::byLines;
};

constexpr std::string_view wheelTaskName(wheel::WheelTask task) {
    switch (task) {
        case wheel::WheelTask::fill:
            return "fill";
        case wheel::WheelTask::trim:
            return "trim";
        case wheel::WheelTask::build:
            return "build";
    }
    return "build";
}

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
    ReadStats read;                // what the read found; nothing for build
    std::string out;               // the file written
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

}  // namespace sysproof
