/*
 * Turns typed words into checked values and builds message text. Each parser answers with a value
 * inside its limits or with nullopt, and both halves of a "T/M" go through the same ranged reading
 * as a single whole number.
 */
#include "cli/option_values.h"

#include <charconv>
#include <cstdlib>

#include "core/shown_name.h"
#include "core/whole_number.h"

namespace sysproof {

std::optional<int> wholeNumberFrom(std::string_view text, int low, int high) {
    const std::optional<int> value = wholeNumber(text);
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return *value;
}

std::optional<HitsIfDrawn> parseHitsIfDrawn(std::string_view text, int most) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // With most 6, "5/4" has both halves in range and is refused only by the comparison of the
    // two.
    const auto hits = wholeNumberFrom(text.substr(0, slash), 1, most);
    const auto drawn = wholeNumberFrom(text.substr(slash + 1), 1, most);
    if (!hits || !drawn || *hits > *drawn) {
        return std::nullopt;
    }
    return HitsIfDrawn{*hits, *drawn};
}

std::optional<double> parseSeconds(const std::string& text) {
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "5s" leaves end on the s. NaN fails
    // every comparison, hence the negated test; infinity exceeds the upper limit.
    if (text.empty() || *end != 0 || !(seconds > 0) || seconds > 1e6) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // A number too big for 64 bits comes back as an error; "12x" reads 12 but stops short of end.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return seed;
}

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

std::string quotedWord(std::string_view text) {
    std::string quoted = "\"";
    quoted += shownName(text);
    quoted += "\"";
    return quoted;
}

}  // namespace sysproof
