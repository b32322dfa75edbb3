/*
 * Writes a JSON object in two layers, a line per top-level key and a further line per entry of the
 * values it opens up.
 */
#include "ui/headless/json_layout.h"

namespace sysproof {
namespace {

// Bytes that are not valid UTF-8 become U+FFFD here; the default handler would throw.
std::string compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string layeredJson(const Json& object) {
    std::string text = "{";
    const char* keySeparator = "\n";
    for (const auto& [key, value] : object.items()) {
        text += keySeparator;
        text += "  ";
        text += compact(key);
        text += ": ";
        keySeparator = ",\n";
        // An array opens up only when its first element is an array or object, so [1,2,3] stays on
        // one line. The emptiness test must come before front().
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

}  // namespace sysproof
