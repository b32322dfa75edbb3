/*
 * Turns one finished analysis record into the JSON text of the analyze command. analyzeJson builds
 * the arrays for the passes and the claim first, then moves them into one object together with the
 * plain fields of the record. The odds and tiers come from two helpers that read the same record
 * and work out shares from exact counts. Nothing here changes the record. Some absent parts are
 * written as null, while the tiers and draws keys are left out altogether, so a reader must handle
 * both forms.
 */
#include "cli/analyze_figures.h"
#include "cli/analyze_record.h"
#include "cli/check_json.h"
#include "cli/draws_output.h"
#include "cli/json_layout.h"

namespace sysproof {

namespace {

// Holes the JSON names per pass; the holes file has them all.
constexpr std::size_t reportedHoleCount = 10;

// Counts of draws out of all the game's draws, exact, beside the shares they make.
Json oddsJson(const AnalyzeRecord& record) {
    const DrawOdds& odds = record.odds;
    // With zero draws the share is 0.0, since a division by zero would give a value JSON has no
    // number for.
    const auto shareOf = [&](std::uint64_t draws) {
        return odds.draws > 0 ? static_cast<double>(draws) / static_cast<double>(odds.draws) : 0.0;
    };
    Json levels = Json::array();
    for (const LevelOdds& level : odds.levels) {
        // linesPerDraw reuses the same division, but its numerator counts winning lines, not
        // draws, so it is an average and can exceed 1: 6 line wins over 4 draws give 1.5.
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

// Each tier an object of its label as --prizes writes it, its draws as an exact count,
// their share and "1 in X" (null where no draw wins it); then the verdicts.
Json tiersJson(const AnalyzeRecord& record) {
    // Dereferenced unchecked, so the caller must first make sure that record.tiers is set.
    const TierAnalysis& tiers = *record.tiers;
    const auto shareOf = [&](std::uint64_t draws) {
        return tiers.draws > 0 ? static_cast<double>(draws) / static_cast<double>(tiers.draws)
                               : 0.0;
    };
    // The inverse of the share: 2 winning draws out of 10 give a share of 0.2 and a one_in of 5.0.
    // Zero winning draws give null, because no finite X exists.
    const auto oneIn = [&](std::uint64_t draws) {
        return draws > 0 ? Json(static_cast<double>(tiers.draws) / static_cast<double>(draws))
                         : Json(nullptr);
    };
    Json list = Json::array();
    // tierDraws and tierLabels are parallel, so the labels must be at least as many as the tiers;
    // the index into them is not checked here.
    for (std::size_t t = 0; t < tiers.tierDraws.size(); ++t) {
        list.push_back(Json{{"label", record.tierLabels[t]},
                            {"draws", tiers.tierDraws[t]},
                            {"share", shareOf(tiers.tierDraws[t])},
                            {"one_in", oneIn(tiers.tierDraws[t])}});
    }
    Json verdicts = Json::array();
    for (const TierCell& cell : tiers.cells) {
        // Cells with fewer main numbers drawn than tierFloor get no verdict entry at all, unlike a
        // cell that reaches no tier, which is listed with a null atLeast.
        if (cell.mainDrawn < record.tierFloor) {
            continue;
        }
        // The result is an index into tierLabels. A negative one or one past the last label
        // becomes null; the sign is tested before the cast to size_t, which would turn -1 into a
        // huge index.
        const int sure = cell.surelyReached();
        verdicts.push_back(
            Json{{"mainDrawn", cell.mainDrawn},
                 {"extrasDrawn", cell.extrasDrawn},
                 {"sets", cell.sets},
                 {"atLeast", sure >= 0 && sure < static_cast<int>(record.tierLabels.size())
                                 ? Json(record.tierLabels[static_cast<std::size_t>(sure)])
                                 : Json(nullptr)}});
    }
    return Json{{"draws", tiers.draws},
                {"prizeDraws", tiers.prizeDraws},
                {"prizeShare", shareOf(tiers.prizeDraws)},
                {"prizeOneIn", oneIn(tiers.prizeDraws)},
                {"wheelNumbers", tiers.wheelNumbers},
                {"wheelExtras", tiers.wheelExtras},
                {"tiers", std::move(list)},
                {"verdicts", std::move(verdicts)}};
}

}  // namespace

std::string analyzeJson(const AnalyzeRecord& record) {
    Json passes = Json::array();
    for (const AnalysisPassResult& pass : record.passes) {
        Json wins = Json::array();
        for (const WinDistribution& level : pass.wins) {
            Json lines = Json::array();
            // Each entry becomes a two-element array, n first and its subset count second, in the
            // order level.lines holds them.
            for (const auto& [n, subsets] : level.lines) {
                lines.push_back(Json::array({n, subsets}));
            }
            wins.push_back(Json{{"level", level.level}, {"lines", std::move(lines)}});
        }
        // Caps the list, not the count: with 25 stored holes 10 are written, with 3 all 3, while
        // "holes" still carries pass.holes in full. The minimum also keeps the end iterator within
        // firstHoles.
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
    // Stays null when the record has no claim, so the "claim" key is present either way.
    Json claim(nullptr);
    if (record.claim) {
        // breakingSets is the full count from the record, while firstBreakingSets is cut to
        // claimSetsInJson entries, so its length must not be read as the count.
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
    // Null here marks a value that does not apply: skippedLines when the input was not read by
    // lines, summary when there are no passes, odds when they were not completed. The local arrays
    // and the claim are moved in, so they must not be used after this point.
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
    // Added only when present, so the key is missing rather than null; the check also guards the
    // dereference in tiersJson.
    if (record.tiers) {
        object["tiers"] = tiersJson(record);
    }
    if (record.draws) {
        object["draws"] = drawsJson(*record.draws);
    }
    return layeredJson(object);
}

}  // namespace sysproof
