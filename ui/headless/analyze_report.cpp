/*
 * Writes the analysis as plain text for reading on a terminal or in a file. analyzeReport puts
 * down the heading and the totals, then one block per pass from passText, and last the table of
 * numbers from spreadText. If there are no passes it stops after a single sentence, and neither
 * helper runs.
 */
#include <algorithm>
#include <string>

#include "ui/headless/analyze_figures.h"
#include "ui/headless/analyze_record.h"

namespace sysproof {

namespace {

std::string spreadText(const AnalyzeRecord& record) {
    std::string text = "Numbers and the lines that hold them:\n";
    for (std::size_t i = 0; i < record.numbers.size(); ++i) {
        text += std::string("  ") + std::to_string(record.numbers[i]) + std::string(": ") +
                std::to_string(record.numberCounts[i]) + "\n";
    }
    // Both iterators are dereferenced below, so numberCounts must not be empty: on an empty range
    // they equal end(). analyzeReport reaches this function only when the record has passes.
    const auto [least, most] =
        std::minmax_element(record.numberCounts.begin(), record.numberCounts.end());
    std::string leastUsed;
    std::string mostUsed;
    // A second walk collects ties, which the two iterators alone would miss. Numbers 3, 8 and 12
    // with counts 5, 9 and 5 give "3,12 (5 lines)" as least used and "8 (9 lines)" as most used.
    // If all counts are equal, both lists name every number.
    for (std::size_t i = 0; i < record.numbers.size(); ++i) {
        if (record.numberCounts[i] == *least) {
            leastUsed += leastUsed.empty() ? "" : ",";
            leastUsed += std::to_string(record.numbers[i]);
        }
        if (record.numberCounts[i] == *most) {
            mostUsed += mostUsed.empty() ? "" : ",";
            mostUsed += std::to_string(record.numbers[i]);
        }
    }
    text += std::string("  least used: ") + leastUsed + std::string(" (") + std::to_string(*least) +
            " lines)\n";
    text += std::string("  most used:  ") + mostUsed + std::string(" (") + std::to_string(*most) +
            " lines)\n";
    return text;
}

std::string passText(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string j = std::to_string(pass.size);
    std::string text = j + std::string(" good numbers: ") + std::to_string(pass.subsets) +
                       std::string(" sets of ") + j + std::string(" of ") +
                       figures::numbersPhrase(record) + "\n";
    text += std::string("  ") + figures::guaranteeSentence(record, pass) + "\n";
    text += "  ";
    // Levels up to the guarantee pass and those above it fail; the last level ends the line
    // instead of adding a comma.
    for (int t = 1; t < static_cast<int>(pass.bestHit.size()); ++t) {
        text += std::to_string(t) + std::string(" if ") + j +
                (t <= pass.guarantee() ? " PASSED" : " FAILED");
        text += t + 1 < static_cast<int>(pass.bestHit.size()) ? ", " : "\n";
    }
    text += "  best line holds at least:";
    // These percentages are cumulative, so they never rise from left to right. With 50 subsets and
    // bestHit 0, 0, 10, 30, 10, level 2 shows 100.00%, level 3 shows 80.00% and level 4 shows
    // 20.00%. Level 0 would be true of every subset and is left out.
    for (int i = 1; i < static_cast<int>(pass.bestHit.size()); ++i) {
        text += std::string(" ") + std::to_string(i) + std::string(": ") +
                figures::fixed(figures::percentReaching(pass, i), 2) + "%";
    }
    text += "\n";
    for (const WinDistribution& wins : pass.wins) {
        text +=
            std::string("  win ") + std::to_string(wins.level) + std::string(": at least one in ") +
            figures::fixed(figures::prizeChance(pass, wins), 2) + std::string("% of the draws, ") +
            figures::fixed(figures::meanPrizes(pass, wins), 3) + " on average\n";
    }
    text += std::string("  holes (best line below ") + std::to_string(record.holeLevel) +
            std::string("): ") + std::to_string(pass.holes);
    for (std::size_t h = 0; h < pass.firstHoles.size(); ++h) {
        text += h == 0 ? ", first: " : "; ";
        text += figures::holeText(pass.firstHoles[h]);
    }
    // Dots mark that the pass has more holes than are listed here.
    text += pass.holes > static_cast<std::int64_t>(pass.firstHoles.size()) ? "; ...\n" : "\n";
    return text;
}

}  // namespace

std::string analyzeReport(const AnalyzeRecord& record) {
    std::string text = std::string("Analysis of ") + record.file + std::string(" (") +
                       std::string(record.game) + ")\n";
    text += std::string("Lines: ") + std::to_string(record.lineCount) +
            std::string(", highest number: ") + std::to_string(record.highestNumber) +
            std::string(", skipped records: ") + std::to_string(record.skippedRecords) + "\n";
    // Returning here also keeps spreadText from running on a record that may have no counts.
    if (record.passes.empty()) {
        text += "The file holds no valid line: nothing to analyse.\n";
        return text;
    }
    text += "\n";
    for (const AnalysisPassResult& pass : record.passes) {
        text += passText(record, pass) + "\n";
    }
    text += spreadText(record);
    return text;
}

}  // namespace sysproof
