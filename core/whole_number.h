#pragma once

// A count as a player types it in an option: plain digits, nothing before or after.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace sysproof {

inline std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '-') {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sysproof
