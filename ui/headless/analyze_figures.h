#pragma once

// The figures the report and the web page both show, derived from an analysis in one
// place so the two never disagree.

#include <charconv>
#include <cstdint>
#include <string>

#include "ui/headless/analyze_record.h"

namespace sysproof::figures {

// Percentage of the pass's subsets whose best line holds at least `level` of them.
inline double percentReaching(const AnalysisPassResult& pass, int level) {
    std::int64_t reaching = 0;
    for (std::size_t i = static_cast<std::size_t>(level); i < pass.bestHit.size(); ++i) {
        reaching += pass.bestHit[i];
    }
    return pass.subsets > 0 ? 100.0 * static_cast<double>(reaching) / pass.subsets : 0.0;
}

// Percentage of subsets for which at least one line holds exactly the level.
inline double prizeChance(const AnalysisPassResult& pass, const WinDistribution& wins) {
    std::int64_t none = 0;
    for (const auto& [n, subsets] : wins.lines) {
        none += n == 0 ? subsets : 0;
    }
    return pass.subsets > 0 ? 100.0 * static_cast<double>(pass.subsets - none) / pass.subsets : 0.0;
}

// Mean number of lines holding exactly the level, over the subsets.
inline double meanPrizes(const AnalysisPassResult& pass, const WinDistribution& wins) {
    double total = 0;
    for (const auto& [n, subsets] : wins.lines) {
        total += static_cast<double>(n) * static_cast<double>(subsets);
    }
    return pass.subsets > 0 ? total / static_cast<double>(pass.subsets) : 0.0;
}

// The fixed-point text of a value, free of the locale.
inline std::string fixed(double value, int digits) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, result.ptr);
}

// "your 14 numbers" or "the numbers 1 to 39".
inline std::string numbersPhrase(const AnalyzeRecord& record) {
    if (record.allNumbers) {
        return std::string("the numbers 1 to ") + std::to_string(record.highestNumber);
    }
    return std::string("your ") + std::to_string(record.numbers.size()) + " numbers";
}

// The guarantee in the players' words.
inline std::string guaranteeSentence(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string start = std::string("any ") + std::to_string(pass.size) +
                              std::string(" of ") + numbersPhrase(record) + " drawn: ";
    const int guarantee = pass.guarantee();
    if (guarantee == 0) {
        return start + "no line is sure to hold any of them";
    }
    return start + std::string("at least one line holds ") + std::to_string(guarantee) + " of them";
}

inline std::string holeText(const std::vector<std::int32_t>& hole) {
    std::string text;
    for (const std::int32_t n : hole) {
        text += text.empty() ? "" : ",";
        text += std::to_string(n);
    }
    return text;
}

}  // namespace sysproof::figures
