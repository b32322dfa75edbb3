#pragma once

// Everything one check of a system found, as numbers: what the read found, the
// estimate, and each pass's results with its time. The window, the JSON object and the
// readable report are each rendered from this one record.

#include <cstdint>
#include <string>
#include <vector>

#include "core/read_listener.h"
#include "verify/work_estimate.h"

namespace sysproof {

struct PassRecord {
    int size = 0;                        // good numbers per subset
    std::int32_t tested = 0;             // TestedCount
    std::vector<std::int32_t> worst;     // WorstHistogram slots 1..pickSize
    std::vector<std::int32_t> firstBad;  // FirstBadCombination slots 1..size after a bad
                                         // stop; empty when every subset was good
    double seconds = 0;                  // the pass's used time, by the steady clock

    bool stoppedAtBadSubset() const { return !firstBad.empty(); }
};

struct CheckRecord {
    std::string file;  // the path shown for the file read
    ReadStats stats;
    std::int32_t lineCount = 0;
    std::int32_t highestNumber = 0;
    std::int32_t numbersUsed = 0;    // different numbers in the stored lines
    WorkEstimate estimate;           // of the engine the passes use; only with a system
    std::vector<PassRecord> passes;  // run order; empty until the passes have run

    // A file with a valid line: only then can its passes run ("Test data" is enabled).
    bool hasSystem() const { return highestNumber > 0; }
};

}  // namespace sysproof
