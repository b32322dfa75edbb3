#pragma once

// The number a field's text stands for, rounded to an integer. Pure: bytes in, value
// out, no locale and no floating point, so every platform reads a file alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sysproof {

namespace detail {
std::optional<std::int32_t> parseGeneralFieldValue(std::span<const std::uint8_t> text);
}

// True when the grammar below finds a digit where it looks for the number, so that a
// value of 0 comes from a written number ("0", "0.4", "&H0") and not from text such as
// "Nr", "", "-" or "&X".
bool fieldHoldsNumber(std::span<const std::uint8_t> text);

// The text's value rounded to the nearest integer (halfway to the even neighbour),
// or nullopt when that integer lies outside the signed 32-bit range.
//
// "&H1F", "&O17", "&Q17", "&B101" and "&17" are hexadecimal, octal, octal, binary and
// octal integers. Anything else is a decimal number read from the first byte: a sign,
// digits with at most one point, an exponent (E, e, D or d, a sign and digits); the
// first byte that does not fit ends it. Text without a digit there reads as 0.
inline std::optional<std::int32_t> parseFieldValue(std::span<const std::uint8_t> text) {
    // Nearly every field of a real file is a short run of plain digits.
    constexpr std::size_t plainDigitsThatAlwaysFit = 9;
    if (!text.empty() && text.size() <= plainDigitsThatAlwaysFit) {
        std::int32_t value = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned digit = static_cast<unsigned>(text[i]) - '0';
            if (digit > 9) {
                break;
            }
            value = value * 10 + static_cast<std::int32_t>(digit);
        }
        if (i == text.size()) {
            return value;
        }
    }
    return detail::parseGeneralFieldValue(text);
}

}  // namespace sysproof
