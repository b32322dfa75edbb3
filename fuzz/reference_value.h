#pragma once

// The value of a field's text, worked out on the digits as a string: the integer part
// is cut off the digit string where the point falls and the rest decides the rounding.
// Written apart from the reader's parser so that the fuzzer can hold one to the other.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sysproof::fuzz {

struct ExpectedValue {
    enum class Kind {
        number,
        outOfRange,
        // The rules leave this text to the implementation (an ampersand number with
        // more than 64 bits, or with something after its digits): any answer goes.
        open,
    };
    Kind kind = Kind::number;
    std::int32_t number = 0;

    static ExpectedValue of(std::int64_t value) {
        if (value > INT32_MAX || value < INT32_MIN) {
            return {Kind::outOfRange, 0};
        }
        return {Kind::number, static_cast<std::int32_t>(value)};
    }
};

namespace detail {

inline int digitInBase(std::uint8_t byte, int base) {
    int digit = 99;
    if (byte >= '0' && byte <= '9') {
        digit = byte - '0';
    } else if (byte >= 'a' && byte <= 'z') {
        digit = byte - 'a' + 10;
    } else if (byte >= 'A' && byte <= 'Z') {
        digit = byte - 'A' + 10;
    }
    return digit < base ? digit : -1;
}

inline ExpectedValue ampersandValue(std::span<const std::uint8_t> text) {
    if (text.size() < 2) {
        return ExpectedValue::of(0);
    }
    int base = 0;
    std::size_t at = 2;
    switch (text[1]) {
        case 'H':
        case 'h':
            base = 16;
            break;
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            base = 8;
            break;
        case 'B':
        case 'b':
            base = 2;
            break;
        default:
            if (text[1] < '0' || text[1] > '9') {
                return ExpectedValue::of(0);  // no base prefix: a decimal without digits
            }
            base = 8;
            at = 1;
    }
    const std::size_t first = at;
    std::string digits;
    for (; at < text.size() && digitInBase(text[at], base) >= 0; ++at) {
        if (!digits.empty() || text[at] != '0') {
            digits.push_back(static_cast<char>(text[at]));
        }
    }
    if (at == first) {
        return ExpectedValue::of(0);
    }
    if (at < text.size()) {
        return {ExpectedValue::Kind::open, 0};
    }
    const std::size_t bitsPerDigit = base == 16 ? 4 : base == 8 ? 3 : 1;
    if (digits.size() * bitsPerDigit > 64 + bitsPerDigit) {
        return {ExpectedValue::Kind::open, 0};
    }
    unsigned __int128 value = 0;
    for (char c : digits) {
        value = value * static_cast<unsigned>(base) +
                static_cast<unsigned>(digitInBase(static_cast<std::uint8_t>(c), base));
    }
    if (value > UINT64_MAX) {
        return {ExpectedValue::Kind::open, 0};
    }
    if (value > INT32_MAX) {
        return {ExpectedValue::Kind::outOfRange, 0};
    }
    return ExpectedValue::of(static_cast<std::int64_t>(value));
}

inline ExpectedValue decimalValue(std::span<const std::uint8_t> text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::string digits;  // every digit written, the point left out
    std::int64_t pointAt = -1;
    bool anyDigit = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            digits.push_back(static_cast<char>(text[at]));
            anyDigit = true;
        } else if (text[at] == '.' && pointAt < 0) {
            pointAt = static_cast<std::int64_t>(digits.size());
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return ExpectedValue::of(0);
    }
    if (pointAt < 0) {
        pointAt = static_cast<std::int64_t>(digits.size());
    }
    // An exponent counts only with at least one digit; past a million it can only
    // mean zero or out of range, so it stops growing there.
    constexpr std::int64_t exponentCap = 1000000;
    if (at < text.size() &&
        (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        std::size_t e = at + 1;
        bool negativeExponent = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negativeExponent = text[e] == '-';
            ++e;
        }
        std::int64_t exponent = 0;
        bool exponentDigits = false;
        for (; e < text.size() && text[e] >= '0' && text[e] <= '9'; ++e) {
            exponent = std::min(exponentCap, exponent * 10 + (text[e] - '0'));
            exponentDigits = true;
        }
        if (exponentDigits) {
            pointAt += negativeExponent ? -exponent : exponent;
        }
    }

    // Leading zeros change nothing but where the point stands relative to the string.
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') {
        ++lead;
    }
    if (lead == digits.size()) {
        return ExpectedValue::of(0);
    }
    digits.erase(0, lead);
    pointAt -= static_cast<std::int64_t>(lead);

    // The first significant digit stands at 10^(pointAt - 1): eleven integer digits or
    // more are at least 10^10.
    if (pointAt > 10) {
        return {ExpectedValue::Kind::outOfRange, 0};
    }
    std::int64_t integer = 0;
    for (std::int64_t i = 0; i < pointAt; ++i) {
        const std::size_t index = static_cast<std::size_t>(i);
        integer = integer * 10 + (index < digits.size() ? digits[index] - '0' : 0);
    }
    std::string fraction;
    if (pointAt < 0) {
        fraction.assign(static_cast<std::size_t>(std::min<std::int64_t>(-pointAt, 2)), '0');
        fraction += digits;
    } else if (static_cast<std::size_t>(pointAt) < digits.size()) {
        fraction = digits.substr(static_cast<std::size_t>(pointAt));
    }
    const char firstFraction = fraction.empty() ? '0' : fraction[0];
    const bool restNonZero =
        fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos;
    if (firstFraction > '5' || (firstFraction == '5' && (restNonZero || integer % 2 == 1))) {
        ++integer;
    }
    return ExpectedValue::of(negative ? -integer : integer);
}

}  // namespace detail

inline ExpectedValue expectedFieldValue(std::span<const std::uint8_t> text) {
    if (!text.empty() && text[0] == '&') {
        return detail::ampersandValue(text);
    }
    return detail::decimalValue(text);
}

}  // namespace sysproof::fuzz
