#pragma once

// Everything a headless check found, gathered before anything is printed, so that the
// JSON object and the readable report are built whole from one record.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/read_listener.h"

namespace sysproof {

struct PassRecord {
    int size = 0;                        // good numbers per subset
    std::int32_t tested = 0;             // TestedCount
    std::vector<std::int32_t> worst;     // WorstHistogram slots 1..pickSize
    std::vector<std::int32_t> firstBad;  // FirstBadCombination slots 1..size after a bad
                                         // stop; empty when every subset was good
    double seconds = 0;                  // the pass's used time, as its time cell shows
};

struct CheckRecord {
    std::string_view programName;
    std::string_view game;  // gameLabel
    std::string file;       // the absolute path that was read
    std::int32_t lineCount = 0;
    std::int32_t highestNumber = 0;
    bool testDataEnabled = false;  // "Test data" after the read
    std::string estimate;          // the estimate label after the read
    std::vector<PassRecord> passes;
    std::vector<std::pair<int, std::string>> labels;  // every control, ascending identifier
    ReadStats stats;
    std::string likelyShape;  // what the file's lines most likely are, when not this game's

    // "" for an identifier that is not in labels.
    const std::string& label(int controlId) const;
};

}  // namespace sysproof
