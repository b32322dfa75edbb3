#pragma once

// Everything an analysis found, gathered before anything is printed or written, so
// the JSON object, the readable report and the web page are built from one record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "verify/analysis/analysis_result.h"

namespace sysproof {

struct AnalyzeRecord {
    std::string_view game;  // gameLabel
    std::string file;       // the absolute path that was read
    std::int32_t lineCount = 0;
    std::int32_t highestNumber = 0;
    std::int64_t skippedRecords = 0;
    int pickSize = 0;
    int holeLevel = 0;        // G
    bool allNumbers = false;  // 1..highestNumber rather than the numbers the lines use
    std::vector<std::int32_t> numbers;
    std::vector<std::int64_t> numberCounts;
    std::vector<AnalysisPassResult> passes;  // run order
};

std::string analyzeJson(const AnalyzeRecord& record);
std::string analyzeReport(const AnalyzeRecord& record);
std::string analyzeHtml(const AnalyzeRecord& record);

}  // namespace sysproof
