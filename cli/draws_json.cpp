/*
 * Builds the JSON object for a judged draw record: shares per tier, the longest run without a
 * prize, the line that won most often, and an entry for each draw. Draw and line indices count
 * from 0 in the results and are raised by one on the way out. Where there is no such draw, prize
 * or line the value is null, so the keys stay the same for every record.
 */
#include <string>
#include <vector>

#include "cli/check_json.h"
#include "cli/draws_output.h"
#include "ui/draw_messages.h"

namespace sysproof {

namespace {

// Called twice for a draw, once for each kind, so at most one of "date" and "drawNumber" holds a
// value and the other is null.
Json labelJson(const DrawLabel& label, DrawLabel::Kind kind) {
    if (label.kind != kind) {
        return Json(nullptr);
    }
    return kind == DrawLabel::Kind::number ? Json(label.number) : Json(drawLabelText(label));
}

// The run's draw: its place (from 1), its line, its date or draw number.
Json drawPlaceJson(const DrawRecord& record, std::int32_t draw) {
    // A negative index stands for no draw and must be caught before the history is asked for its
    // label.
    if (draw < 0) {
        return Json(nullptr);
    }
    const DrawLabel& label = record.history.label(draw);
    return Json{{"draw", draw + 1},
                {"line", record.history.line(draw)},
                {"date", labelJson(label, DrawLabel::Kind::date)},
                {"drawNumber", labelJson(label, DrawLabel::Kind::number)}};
}

}  // namespace

Json drawsJson(const DrawRecord& record) {
    const DrawResults& results = record.results;
    // With no draws the share is 0.0, since dividing by zero would give a value JSON has no number
    // for.
    const auto shareOf = [&](std::int64_t draws) {
        return results.drawCount > 0
                   ? static_cast<double>(draws) / static_cast<double>(results.drawCount)
                   : 0.0;
    };
    std::vector<std::pair<std::int64_t, std::string>> whys;
    for (const SkippedLine& line : record.skipped.namedLines()) {
        whys.emplace_back(line.line, skippedDrawText(line, record.shape()));
    }
    Json tiers = Json::array();
    for (std::size_t t = 0; t < record.tierLabels.size(); ++t) {
        tiers.push_back(Json{{"tier", record.tierLabels[t]},
                             {"draws", results.drawsPerTier[t]},
                             {"share", shareOf(results.drawsPerTier[t])}});
    }
    Json perDraw = Json::array();
    for (std::int32_t d = 0; d < results.drawCount; ++d) {
        const auto main = record.history.mainNumbers(d);
        const auto extras = record.history.extraNumbers(d);
        const auto lines = results.linesOfDraw(d);
        const int best = results.bestTier[static_cast<std::size_t>(d)];
        Json draw = drawPlaceJson(record, d);
        draw["numbers"] = std::vector<std::int32_t>(main.begin(), main.end());
        draw["extras"] = std::vector<std::int32_t>(extras.begin(), extras.end());
        // The best tier is an index into the tier labels, so its sign is tested before it is used.
        draw["prize"] =
            best < 0 ? Json(nullptr) : Json(record.tierLabels[static_cast<std::size_t>(best)]);
        draw["linesPerTier"] = std::vector<std::int32_t>(lines.begin(), lines.end());
        perDraw.push_back(std::move(draw));
    }
    Json mostWinning(nullptr);
    if (results.mostWinningLine >= 0) {
        mostWinning = Json{{"line", results.mostWinningLine + 1},
                           {"numbers", record.mostWinningNumbers},
                           {"draws", results.mostWinningLineWins},
                           {"ties", "the first line of the wheel among those that won as often"}};
    }
    // The run's last draw is first plus length minus one: a run of 3 from index 4 ends at index 6
    // and is written as draws 5 to 7. An empty run passes -1, which drawPlaceJson turns into null.
    return Json{
        {"file", record.file},
        {"drawCount", results.drawCount},
        {"skippedLines", skippedLinesJson(record.skipped.count, whys)},
        {"tiers", std::move(tiers)},
        {"noPrize",
         Json{{"draws", results.drawsWithoutPrize}, {"share", shareOf(results.drawsWithoutPrize)}}},
        {"longestRunWithoutPrize",
         Json{{"draws", results.longestDryRun},
              {"first", drawPlaceJson(record, results.longestDryRunFirst)},
              {"last",
               drawPlaceJson(record, results.longestDryRun > 0
                                         ? results.longestDryRunFirst + results.longestDryRun - 1
                                         : -1)}}},
        {"mostWinningLine", std::move(mostWinning)},
        {"perDraw", std::move(perDraw)},
    };
}

}  // namespace sysproof
