#include "ui/headless/check_json.h"

#include <nlohmann/json.hpp>

#include "ui/read_messages.h"

namespace sysproof {
namespace {

// Insertion order, so that the keys read in the order a person looks for them.
using Json = nlohmann::ordered_json;

std::string compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One top-level key per line; the passes and the labels one entry per line, each
// entry on its own line in compact form, so a person can read the object too.
std::string layeredDump(const Json& object) {
    std::string text = "{";
    const char* keySeparator = "\n";
    for (const auto& [key, value] : object.items()) {
        text += keySeparator;
        text += "  ";
        text += compact(key);
        text += ": ";
        keySeparator = ",\n";
        const bool nested = (value.is_array() || value.is_object()) && !value.empty() &&
                            (value.is_object() || value.front().is_structured());
        if (!nested) {
            text += compact(value);
            continue;
        }
        text += value.is_object() ? "{" : "[";
        const char* entrySeparator = "\n";
        for (const auto& [entryKey, entry] : value.items()) {
            text += entrySeparator;
            text += "    ";
            if (value.is_object()) {
                text += compact(entryKey);
                text += ": ";
            }
            text += compact(entry);
            entrySeparator = ",\n";
        }
        text += value.is_object() ? "\n  }" : "\n  ]";
    }
    text += "\n}\n";
    return text;
}

// Null line numbers and cause while every record begins a line.
Json alignmentJson(const RecordAlignment& alignment) {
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

    Json labels = Json::object();
    for (const auto& [id, text] : record.labels) {
        labels[std::to_string(id)] = text;
    }

    const Json object{
        {"game", record.game},
        {"file", record.file},
        {"lineCount", record.lineCount},
        {"highestNumber", record.highestNumber},
        {"skippedRecords", record.stats.skippedRecords()},
        {"lineFeedOnly", record.stats.lineFeedOnly()},
        {"misalignedRecords", alignmentJson(record.stats.alignment)},
        {"testDataEnabled", record.testDataEnabled},
        {"estimate", record.estimate},
        {"passes", std::move(passes)},
        {"labels", std::move(labels)},
    };
    return layeredDump(object);
}

}  // namespace sysproof
