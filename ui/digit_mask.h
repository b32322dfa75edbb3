#pragma once

// Every number the window shows is rendered here, through a mask of '#' placeholders,
// so that all labels round and sign their numbers the same way, whatever the locale.

#include <string>
#include <string_view>

namespace sysproof {

// The masks the window uses, named by what they render.
namespace masks {
inline constexpr std::string_view highestNumber = "##";
inline constexpr std::string_view firstBadNumber = "##";
inline constexpr std::string_view runningLineCount = "####";
inline constexpr std::string_view winCount = "####";
inline constexpr std::string_view initialLineCount = "##########";
inline constexpr std::string_view testedCount = "###############";
inline constexpr std::string_view estimateSeconds = "################";
inline constexpr std::string_view totalChecks = "####################";
inline constexpr std::string_view firstPassTime = "############.##";
inline constexpr std::string_view laterPassTime = "#############.##";
}  // namespace masks

// Renders value with as many fraction digits as the mask has '#' after its '.',
// rounding half to even on the value's first 18 significant decimal digits.
// The integer placeholders only document the expected width: all integer digits are
// shown, nothing is padded, and the result never holds a space. A mask with a '.'
// always shows the point; trailing fraction zeros are dropped.
//
// Any mask text is accepted: the fraction digits are the '#' after the first '.',
// a '.' anywhere puts the point into the result, every other character is ignored
// (so "" renders like "#"). Non-finite values render as "nan", "inf" or "-inf".
std::string formatMasked(long double value, std::string_view mask);

// Strips leading and trailing space characters (code 32 only).
std::string trimSpaces(std::string_view text);

}  // namespace sysproof
