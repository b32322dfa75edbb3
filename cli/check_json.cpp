/*
 * Turns a check record into one JSON object for scripts. checkObject makes the part both answers
 * share; checkJson adds the window's labels after it, while checkJsonWithRules puts the game's
 * rules in just behind the name. Both end in layeredJson, which lays out the text. The alignment
 * and skipped-line parts are built by functions of their own.
 */
#include "cli/check_json.h"

#include "cli/json_layout.h"
#include "ui/read_messages.h"
#include "ui/window_texts.h"

namespace sysproof {

Json alignmentJson(const RecordAlignment& alignment) {
    // With no misaligned record the line numbers and the cause mean nothing, so they are written
    // as null rather than as a number a script could take for a line.
    const bool any = alignment.misalignedRecords > 0;
    return Json{
        {"count", alignment.misalignedRecords},
        {"firstLine", any ? Json(alignment.firstLine) : Json(nullptr)},
        {"likelyCause", any ? Json(std::string(likelyCauseText(alignment.cause))) : Json(nullptr)},
        {"causeLine", any ? Json(alignment.causeLine) : Json(nullptr)},
    };
}

Json skippedLinesJson(const ReadStats& stats, const GameWords& game) {
    if (stats.mode != ReadMode::byLines) {
        return Json(nullptr);
    }
    std::vector<std::pair<std::int64_t, std::string>> whys;
    for (const SkippedLine& line : stats.skipped.namedLines()) {
        whys.emplace_back(line.line, skippedLineText(line, game));
    }
    // count is passed on its own, not taken from the length of whys, so the two may differ.
    return skippedLinesJson(stats.skipped.count, whys);
}

Json skippedLinesJson(std::int64_t count,
                      const std::vector<std::pair<std::int64_t, std::string>>& whys) {
    Json lines = Json::array();
    for (const auto& [line, why] : whys) {
        lines.push_back(Json{{"line", line}, {"why", why}});
    }
    return Json{{"count", count}, {"lines", std::move(lines)}};
}

namespace {

// Everything but the window's labels, in the order a person reads it.
Json checkObject(const Game& game, const CheckRecord& record) {
    Json passes = Json::array();
    for (const PassRecord& pass : record.passes) {
        passes.push_back(Json{
            {"size", pass.size},
            {"tested", pass.tested},
            {"worst", pass.worst},
            {"firstBad", pass.firstBad},
            {"seconds", pass.seconds},
        });
    }

    // An empty sentence means there is nothing to say of the shape and becomes null below.
    const std::string likelyShape = likelyShapeSentence(record.stats, gameWords(game));
    Json object{
        {"game", game.gameLabel},
        {"file", record.file},
        {"lineCount", record.lineCount},
        {"highestNumber", record.highestNumber},
        {"skippedRecords", record.stats.skippedRecords()},
        {"skippedLines", skippedLinesJson(record.stats, gameWords(game))},
        {"lineFeedOnly", record.stats.lineFeedOnly()},
        {"misalignedRecords", alignmentJson(record.stats.alignment)},
        {"likelyShape", likelyShape.empty() ? Json(nullptr) : Json(likelyShape)},
        {"testDataEnabled", record.hasSystem()},
        {"estimate", estimateText(record)},
        {"passes", std::move(passes)},
    };
    return object;
}

}  // namespace

std::string checkJson(const Game& game, const CheckRecord& record,
                      const std::vector<std::pair<int, std::string>>& labels) {
    Json texts = Json::object();
    for (const auto& [id, text] : labels) {
        texts[std::to_string(id)] = text;
    }
    Json object = checkObject(game, record);
    object["labels"] = std::move(texts);
    return layeredJson(object);
}

std::string checkJsonWithRules(const Game& game, const CheckRecord& record) {
    const Json checked = checkObject(game, record);
    // Built anew key by key, since the rules must follow the name and not land at the end. The
    // match is on the key's text: if checkObject renamed "game", the three rules would drop out
    // without an error.
    Json object;
    for (const auto& [key, value] : checked.items()) {
        object[key] = value;
        if (key == "game") {
            object["passSizes"] = std::vector<int>(game.passSizes.begin(), game.passSizes.end());
            object["prizeFloor"] = game.prizeFloor;
            object["winLevels"] = std::vector<int>(game.winLevels.begin(), game.winLevels.end());
        }
    }
    return layeredJson(object);
}

}  // namespace sysproof
