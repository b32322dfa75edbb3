#include "ui/digit_mask.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "core/float_chars.h"

namespace sysproof {
namespace {

// Digits beyond the 18th significant one always show as 0: that is all a 64-bit
// significand can carry, and it keeps every 32-bit count and every double the
// window shows exact in its integer part.
constexpr int significantDigits = 18;

struct MaskShape {
    int fractionDigits = 0;
    bool hasPoint = false;
};

MaskShape readMask(std::string_view mask) {
    MaskShape shape;
    const std::size_t point = mask.find('.');
    if (point == std::string_view::npos) {
        return shape;
    }
    shape.hasPoint = true;
    for (const char c : mask.substr(point + 1)) {
        if (c == '#') {
            ++shape.fractionDigits;
        }
    }
    return shape;
}

// magnitude = 0.D * 10^exponent, D being the 18 digits rounded half to even.
struct Decimal {
    char digits[significantDigits];
    int exponent = 1;

    // Digit k of D (from 0); D reads as 0 before its first and after its last digit.
    char at(long long k) const { return k >= 0 && k < significantDigits ? digits[k] : '0'; }
};

// std::to_chars with a precision is exact and locale-free, and it rounds half to even
// on the full binary value, so no second rounding creeps in before the mask's own.
Decimal toDecimal(long double magnitude) {
    Decimal decimal;
    char text[64];
    const std::to_chars_result converted = floatChars(
        text, text + sizeof text, magnitude, std::chars_format::scientific, significantDigits - 1);
    if (converted.ec != std::errc{}) {
        for (char& digit : decimal.digits) {
            digit = '0';
        }
        return decimal;
    }
    // text is "d.ddddddddddddddddde[+-]x..."
    decimal.digits[0] = text[0];
    for (int k = 1; k < significantDigits; ++k) {
        decimal.digits[k] = text[k + 1];
    }
    const char* cursor = text + significantDigits + 2;  // just after the 'e'
    const bool negativeExponent = *cursor == '-';
    ++cursor;
    int exponent10 = 0;
    for (; cursor < converted.ptr; ++cursor) {
        exponent10 = exponent10 * 10 + (*cursor - '0');
    }
    decimal.exponent = (negativeExponent ? -exponent10 : exponent10) + 1;
    return decimal;
}

std::string nonFiniteText(long double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string formatMasked(long double value, std::string_view mask) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value);
    }
    const MaskShape shape = readMask(mask);
    const bool negative = value < 0;  // a negative zero is not negative
    const Decimal decimal = toDecimal(negative ? -value : value);

    const long long exponent = decimal.exponent;
    const long long fraction = shape.fractionDigits;
    const long long integerCount = exponent > 0 ? exponent : 0;

    // One buffer, shaped as the widest possible result and trimmed in place at the
    // end: [sign][carry][integer digits][point][fraction digits].
    const long long carrySlot = 1;
    const long long firstInteger = 2;
    const long long pointSlot = firstInteger + integerCount;
    const long long firstFraction = pointSlot + 1;
    std::string text(static_cast<std::size_t>(firstFraction + fraction), '0');
    text[static_cast<std::size_t>(pointSlot)] = '.';
    for (long long k = 0; k < integerCount; ++k) {
        text[static_cast<std::size_t>(firstInteger + k)] = decimal.at(k);
    }
    for (long long i = 0; i < fraction; ++i) {
        text[static_cast<std::size_t>(firstFraction + i)] = decimal.at(exponent + i);
    }

    // The first dropped fraction digit decides; a 5 followed by zeros only is a tie.
    const long long dropped = exponent + fraction;
    const char firstDropped = decimal.at(dropped);
    bool laterNonZero = false;
    for (long long k = dropped + 1 > 0 ? dropped + 1 : 0; k < significantDigits; ++k) {
        laterNonZero = laterNonZero || decimal.digits[k] != '0';
    }
    // With no kept digit at all a tie rounds down, to 0.
    const bool anyKept = integerCount + fraction > 0;
    const long long lastKeptSlot = fraction > 0 ? firstFraction + fraction - 1 : pointSlot - 1;
    const bool lastKeptOdd =
        anyKept && (text[static_cast<std::size_t>(lastKeptSlot)] - '0') % 2 == 1;
    bool roundUp = false;
    if (firstDropped > '5') {
        roundUp = true;
    } else if (firstDropped == '5') {
        roundUp = laterNonZero || lastKeptOdd;
    }

    long long integerStart = firstInteger;
    if (roundUp) {
        long long position = static_cast<long long>(text.size()) - 1;
        while (true) {
            if (position == pointSlot) {
                --position;
                continue;
            }
            if (position == carrySlot) {
                text[static_cast<std::size_t>(carrySlot)] = '1';
                integerStart = carrySlot;
                break;
            }
            char& digit = text[static_cast<std::size_t>(position)];
            if (digit != '9') {
                ++digit;
                break;
            }
            digit = '0';
            --position;
        }
    }
    if (integerStart == pointSlot) {
        // No integer digits at all: the carry slot already holds the "0" to show.
        integerStart = carrySlot;
    }

    const bool integerIsZero =
        pointSlot - integerStart == 1 && text[static_cast<std::size_t>(integerStart)] == '0';
    const bool showSign = negative && !(fraction == 0 && integerIsZero);

    long long end = pointSlot;
    if (shape.hasPoint) {
        end = static_cast<long long>(text.size());
        while (end > firstFraction && text[static_cast<std::size_t>(end - 1)] == '0') {
            --end;
        }
    }
    long long start = integerStart;
    if (showSign) {
        --start;
        text[static_cast<std::size_t>(start)] = '-';
    }
    text.erase(static_cast<std::size_t>(end));
    text.erase(0, static_cast<std::size_t>(start));
    return text;
}

std::string trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace sysproof
