/*
 * Builds the JSON answer of a check from a finished CheckRecord: passes and labels are first
 * gathered into values of their own, then placed in one object that layeredJson turns into text.
 * Values that do not apply become null, so the keys stay the same.
 */
#include "ui/headless/check_json.h"

#include "ui/headless/json_layout.h"
#include "ui/read_messages.h"

namespace sysproof {
namespace {

// Null line numbers and cause while every record begins a line.
Json alignmentJson(const RecordAlignment& alignment) {
    // Without misaligned records the line numbers in the record mean nothing, so null is written
    // instead of a 0 that a script might take for a line.
    const bool any = alignment.misalignedRecords > 0;
    return Json{
        {"count", alignment.misalignedRecords},
        {"firstLine", any ? Json(alignment.firstLine) : Json(nullptr)},
        {"likelyCause", any ? Json(std::string(likelyCauseText(alignment.cause))) : Json(nullptr)},
        {"causeLine", any ? Json(alignment.causeLine) : Json(nullptr)},
    };
}

}  // namespace

std::string checkJson(const CheckRecord& record) {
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

    // JSON keys are strings, so identifier 12 becomes "12".
    Json labels = Json::object();
    for (const auto& [id, text] : record.labels) {
        labels[std::to_string(id)] = text;
    }

    // An empty likelyShape means no suspicion and becomes null. The moved passes and labels must
    // not be read after this.
    const Json object{
        {"game", record.game},
        {"file", record.file},
        {"lineCount", record.lineCount},
        {"highestNumber", record.highestNumber},
        {"skippedRecords", record.stats.skippedRecords()},
        {"lineFeedOnly", record.stats.lineFeedOnly()},
        {"misalignedRecords", alignmentJson(record.stats.alignment)},
        {"likelyShape", record.likelyShape.empty() ? Json(nullptr) : Json(record.likelyShape)},
        {"testDataEnabled", record.testDataEnabled},
        {"estimate", record.estimate},
        {"passes", std::move(passes)},
        {"labels", std::move(labels)},
    };
    return layeredJson(object);
}

}  // namespace sysproof
