#pragma once

// The values options take, read from the words typed: whole numbers in a range, "T/M",
// seconds, seeds and the game "K/N". Each answers nullopt for a word that is no such
// value; the option table says in words what was expected.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sysproof {

// A whole number written plainly (wholeNumber, core/whole_number.h), from low to high.
std::optional<int> wholeNumberFrom(std::string_view text, int low, int high);

struct HitsIfDrawn {
    int hits = 0;   // T
    int drawn = 0;  // M
};

// "T/M" with 1 <= T <= M <= most.
std::optional<HitsIfDrawn> parseHitsIfDrawn(std::string_view text, int most);

// Seconds above 0, at most a million, as strtod reads them.
std::optional<double> parseSeconds(const std::string& text);

std::optional<std::uint64_t> parseSeed(std::string_view text);

// The pieces one after another. Messages are built by appending only: GCC 12 warns
// falsely (-Wrestrict) on a literal put in front of a temporary string.
std::string joined(std::initializer_list<std::string_view> pieces);

// A word as typed, in double quotes, never a control byte raw on the terminal.
std::string quotedWord(std::string_view text);

}  // namespace sysproof
