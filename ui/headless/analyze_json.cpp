/*
 * Turns an analysis record into the text of one JSON object. analyzeJson first builds the parts
 * that need loops or conditions, namely the passes with their win distributions and the claim,
 * then moves them into the object beside the plain fields. oddsJson supplies the odds only when
 * the record marks them complete, and layeredJson makes the final text.
 */
#include "ui/headless/analyze_figures.h"
#include "ui/headless/analyze_record.h"
#include "ui/headless/check_json.h"
#include "ui/headless/draws_output.h"
#include "ui/headless/json_layout.h"

namespace sysproof {

namespace {

// Holes the JSON names per pass; the holes file has them all.
constexpr std::size_t reportedHoleCount = 10;

// Counts of draws out of all the game's draws, exact, beside the shares they make.
Json oddsJson(const AnalyzeRecord& record) {
    const DrawOdds& odds = record.odds;
    // Without any draws the share is 0.0, which keeps a division by zero out of the JSON.
    const auto shareOf = [&](std::uint64_t draws) {
        return odds.draws > 0 ? static_cast<double>(draws) / static_cast<double>(odds.draws) : 0.0;
    };
    Json levels = Json::array();
    // linesPerDraw goes through the same division but is an average, not a share, and may exceed
    // 1: 500 line wins over 200 draws give 2.5.
    for (const LevelOdds& level : odds.levels) {
        levels.push_back(Json{
            {"level", level.level},
            {"draws", level.draws},
            {"share", shareOf(level.draws)},
            {"lineWins", level.lineWins},
            {"linesPerDraw", shareOf(level.lineWins)},
        });
    }
    return Json{
        {"draws", odds.draws},           {"prizeLevel", record.prizeFloor},
        {"prizeDraws", odds.prizeDraws}, {"prizeShare", shareOf(odds.prizeDraws)},
        {"levels", std::move(levels)},
    };
}

}  // namespace

std::string analyzeJson(const AnalyzeRecord& record) {
    Json passes = Json::array();
    for (const AnalysisPassResult& pass : record.passes) {
        Json wins = Json::array();
        for (const WinDistribution& level : pass.wins) {
            Json lines = Json::array();
            // Each entry is a pair, first a number of lines, then how many subsets have exactly
            // that many lines at the level: [0, 10] means 10 subsets without one.
            for (const auto& [n, subsets] : level.lines) {
                lines.push_back(Json::array({n, subsets}));
            }
            wins.push_back(Json{{"level", level.level}, {"lines", std::move(lines)}});
        }
        // Capping by the list's own size keeps the end iterator below within range: 3 listed holes
        // give 3, 25 give 10. The holes field still carries the pass's full count.
        const std::size_t named = std::min(pass.firstHoles.size(), reportedHoleCount);
        passes.push_back(Json{
            {"size", pass.size},
            {"subsets", pass.subsets},
            {"bestHit", pass.bestHit},
            {"guarantee", pass.guarantee()},
            {"holes", pass.holes},
            {"firstHoles", std::vector<std::vector<std::int32_t>>(pass.firstHoles.begin(),
                                                                  pass.firstHoles.begin() + named)},
            {"wins", std::move(wins)},
        });
    }
    // Stays null when no claim was made, so the key is present either way. The list of breaking
    // sets is capped like the holes, while breakingSets takes its number from the record's count.
    Json claim(nullptr);
    if (record.claim) {
        claim = Json{{"hits", record.claim->hits},
                     {"drawn", record.claim->drawn},
                     {"holds", record.claimHolds()},
                     {"verdict", figures::claimVerdict(record)},
                     {"breakingSets", record.claimBreakers.count},
                     {"firstBreakingSets",
                      std::vector<std::vector<std::int32_t>>(
                          record.claimBreakers.first.begin(),
                          record.claimBreakers.first.begin() +
                              static_cast<std::ptrdiff_t>(
                                  std::min(record.claimBreakers.first.size(), claimSetsInJson)))}};
    }
    // Fields that do not apply are written as null rather than left out, so a reader can rely on
    // the key: skippedLines when the file was not read by lines, summary when there are no passes,
    // odds when they are incomplete.
    Json object{
        {"game", record.game},
        {"file", record.file},
        {"lineCount", record.lineCount},
        {"highestNumber", record.highestNumber},
        {"skippedRecords", record.skippedRecords},
        {"skippedLines", record.byLines
                             ? skippedLinesJson(record.skippedLineCount, record.skippedLineWhys)
                             : Json(nullptr)},
        {"misalignedRecords", alignmentJson(record.alignment)},
        {"likelyShape", record.likelyShape.empty() ? Json(nullptr) : Json(record.likelyShape)},
        {"warnings", figures::readWarnings(record)},
        {"allNumbers", record.allNumbers},
        {"numbers", record.numbers},
        {"numberCounts", record.numberCounts},
        {"holeLevel", record.holeLevel},
        {"claim", std::move(claim)},
        {"summary", record.passes.empty() ? Json(nullptr) : Json(figures::summaryLine(record))},
        {"odds", record.oddsComplete ? oddsJson(record) : Json(nullptr)},
        {"passes", std::move(passes)},
    };
    // Unlike the null fields above, this key is absent when the record has no draws.
    if (record.draws) {
        object["draws"] = drawsJson(*record.draws);
    }
    return layeredJson(object);
}

}  // namespace sysproof
