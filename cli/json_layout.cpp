#include "cli/json_layout.h"

#include "core/shown_name.h"

namespace sysproof {
namespace {

// Every string as valid UTF-8, with the bytes that are none shown as \xNN (a file name
// on Linux may hold any byte): never replaced by U+FFFD, which would lose them.
Json withValidStrings(const Json& value) {
    if (value.is_string()) {
        return validUtf8Text(value.get_ref<const std::string&>());
    }
    if (!value.is_structured()) {
        return value;
    }
    Json copy = value;
    for (auto& [key, entry] : copy.items()) {
        entry = withValidStrings(entry);
    }
    return copy;
}

std::string compact(const Json& value) {
    return withValidStrings(value).dump(-1, ' ', false, Json::error_handler_t::replace);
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
