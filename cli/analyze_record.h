#pragma once

// Everything an analysis found, gathered before anything is printed or written, so
// the JSON object, the readable report and the web page are built from one record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/claim_sets.h"
#include "cli/quick_fill.h"
#include "core/record_alignment.h"
#include "session/draw_run.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/draw_odds.h"
#include "verify/tier_analysis.h"

namespace sysproof {

// "--claim T/M": at least T on one line whenever M drawn numbers are among the wheel's.
struct AnalysisClaim {
    int hits = 0;   // T
    int drawn = 0;  // M, one of the pass sizes
};

struct AnalyzeRecord {
    std::string_view programName;
    std::string_view version;
    std::string_view game;  // gameLabel
    std::string file;       // the absolute path that was read
    std::string madeAt;     // "2026-12-18 23:40 UTC", when the analysis was made
    std::int32_t lineCount = 0;
    std::int32_t highestNumber = 0;
    std::int64_t skippedRecords = 0;
    // Read by lines: the skipped lines named, each its line number and why, and what the
    // read says of them all ("" when none was skipped). A read as a stream of fields
    // knows no lines (byLines false).
    bool byLines = false;
    std::int64_t skippedLineCount = 0;
    std::vector<std::pair<std::int64_t, std::string>> skippedLineWhys;
    std::string skippedLinesMessage;
    RecordAlignment alignment;  // records that do not begin a line
    std::string likelyShape;    // what the file's lines most likely are; "" when they fit
    int pickSize = 0;
    int poolSize = 0;
    int prizeFloor = 0;
    int holeLevel = 0;        // G
    bool allNumbers = false;  // 1..highestNumber rather than the numbers the lines use
    std::vector<std::int32_t> numbers;
    std::vector<std::int64_t> numberCounts;
    std::vector<AnalysisPassResult> passes;  // run order
    DrawOdds odds;
    // The odds need a pass of every size above the prize floor; a run-time game's
    // --passes may leave one out, and then no face shows odds.
    bool oddsComplete = true;
    // A game with a bonus, a second pool or tiers of its own: each tier's label as
    // --prizes writes it, best first, and what every draw of the game wins in them.
    std::vector<std::string> tierLabels;
    std::optional<TierAnalysis> tiers;
    bool secondPool = false;  // the extras come from a pool of their own
    int tierFloor = 0;        // the fewest main hits that win without extras: the verdicts' end
    std::optional<AnalysisClaim> claim;
    // A claim that fails: the sets that break it; empty otherwise.
    ClaimBreakers claimBreakers;
    // The first lines of the wheel, pickSize numbers each, for the page to list.
    std::vector<std::int32_t> firstLines;
    // For the page only: per pass with holes, what a quick --fill added to close them.
    std::vector<QuickFill> quickFills;
    // With --draws: what the wheel won in the draws of the history.
    std::optional<DrawRecord> draws;

    // The verdict on the claim; false without one.
    bool claimHolds() const {
        if (!claim) {
            return false;
        }
        for (const AnalysisPassResult& pass : passes) {
            if (pass.size == claim->drawn) {
                return pass.guarantee() >= claim->hits;
            }
        }
        return false;
    }
};

// Lines the page lists at most, and holes per pass in its table.
inline constexpr std::size_t listedLineCount = 1000;

std::string analyzeJson(const AnalyzeRecord& record);
std::string analyzeReport(const AnalyzeRecord& record);
std::string analyzeHtml(const AnalyzeRecord& record);

}  // namespace sysproof
