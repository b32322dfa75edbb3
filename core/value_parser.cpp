#include "core/value_parser.h"

#include <algorithm>
#include <array>
#include <limits>

namespace sysproof::detail {

namespace {

constexpr std::uint64_t int32Max = std::numeric_limits<std::int32_t>::max();

// Suffixes that give a prefixed number another type; we read none of them as a
// plain integer and call the field out of range instead.
bool isTypeCharacter(std::uint8_t byte) {
    switch (byte) {
        case '%':
        case '&':
        case '!':
        case '#':
        case '@':
        case '$':
        case '^':
            return true;
        default:
            return false;
    }
}

int digitValue(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    if (byte >= 'A' && byte <= 'F') {
        return byte - 'A' + 10;
    }
    return 99;  // no digit in any base
}

// The base that "&H", "&O", "&Q", "&B", or "&" and a digit name, and where its digits
// start; base 0 when the text names none.
struct BasePrefix {
    unsigned base = 0;
    std::size_t firstDigit = 0;
};

BasePrefix basePrefixOf(std::span<const std::uint8_t> text) {
    if (text.size() < 2) {
        return {};
    }
    switch (text[1]) {
        case 'H':
        case 'h':
            return {16, 2};
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            return {8, 2};
        case 'B':
        case 'b':
            return {2, 2};
        default:
            return text[1] >= '0' && text[1] <= '9' ? BasePrefix{8, 1} : BasePrefix{};
    }
}

// Text after "&": a base letter (or an octal digit right away) and its digits.
std::optional<std::int32_t> parsePrefixedInteger(std::span<const std::uint8_t> text) {
    const BasePrefix prefix = basePrefixOf(text);
    if (prefix.base == 0) {
        return 0;
    }
    const unsigned base = prefix.base;
    std::size_t i = prefix.firstDigit;
    std::uint64_t value = 0;
    bool overflow = false;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned>(digitValue(text[i]));
        if (digit >= base) {
            break;
        }
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / base) {
            overflow = true;  // keep reading the digits so the suffix test sees the end
        }
        value = value * base + digit;
    }
    if (i == firstDigit) {
        return 0;
    }
    // A wrapped or retyped value would be a different number from the one written.
    if (overflow || (i < text.size() && isTypeCharacter(text[i])) || value > int32Max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Keeps exponent arithmetic far from int overflow; any exponent this large already
// makes the number either zero or out of range, whatever its digits.
constexpr int exponentLimit = 100000;

// Eleven or more integer digits: at least 10^10, far outside 32 bits.
constexpr long mostIntegerDigits = 10;

// Decimal text, exactly: the integer part and the rounding come from the digits as
// written, so no binary fraction can move a value across a halfway point. Only the
// first digits from the first non-zero one can matter; of the rest it is enough to
// know whether any is non-zero.
std::optional<std::int32_t> parseDecimal(std::span<const std::uint8_t> text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::array<std::uint8_t, mostIntegerDigits + 2> kept{};  // integer digits and one more
    std::size_t keptCount = 0;
    bool nonZeroBeyondKept = false;
    bool seenNonZero = false;
    bool seenPoint = false;
    long significantBeforePoint = 0;
    long zerosBetweenPointAndFirst = 0;
    for (; i < text.size(); ++i) {
        const std::uint8_t byte = text[i];
        if (byte >= '0' && byte <= '9') {
            const auto digit = static_cast<std::uint8_t>(byte - '0');
            if (!seenNonZero && digit == 0) {
                if (seenPoint) {
                    ++zerosBetweenPointAndFirst;
                }
                continue;
            }
            seenNonZero = true;
            if (keptCount < kept.size()) {
                kept[keptCount++] = digit;
            } else if (digit != 0) {
                nonZeroBeyondKept = true;
            }
            if (!seenPoint) {
                ++significantBeforePoint;
            }
        } else if (byte == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenNonZero) {
        return 0;  // no digit at all, or only zeros: the exponent cannot change that
    }

    int exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // An exponent letter without digits adds nothing: the number ends before it.
        for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
            if (exponent < exponentLimit) {
                exponent = exponent * 10 + (text[j] - '0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    // The point stands after this many significant digits; negative when zeros
    // stand between the point and the first of them.
    const long pointAfter = significantBeforePoint - zerosBetweenPointAndFirst + exponent;
    if (pointAfter > mostIntegerDigits) {
        return std::nullopt;
    }
    auto keptAt = [&](long position) -> unsigned {
        return position >= 0 && position < static_cast<long>(keptCount) ? kept[position] : 0;
    };
    std::uint64_t integer = 0;
    for (long position = 0; position < pointAfter; ++position) {
        integer = integer * 10 + keptAt(position);
    }
    const unsigned firstFraction = keptAt(pointAfter);
    bool restNonZero = nonZeroBeyondKept;
    for (long position = std::max(pointAfter + 1, 0L); position < static_cast<long>(keptCount);
         ++position) {
        restNonZero = restNonZero || kept[position] != 0;
    }
    if (firstFraction > 5 || (firstFraction == 5 && restNonZero)) {
        ++integer;
    } else if (firstFraction == 5 && integer % 2 == 1) {
        ++integer;  // exactly halfway: to the even neighbour
    }

    if (negative) {
        if (integer > int32Max + 1) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(integer));
    }
    if (integer > int32Max) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(integer);
}

}  // namespace

std::optional<std::int32_t> parseGeneralFieldValue(std::span<const std::uint8_t> text) {
    if (!text.empty() && text[0] == '&') {
        return parsePrefixedInteger(text);
    }
    return parseDecimal(text);
}

}  // namespace sysproof::detail

namespace sysproof {

bool fieldHoldsNumber(std::span<const std::uint8_t> text) {
    if (text.empty()) {
        return false;
    }
    if (text[0] == '&') {
        const detail::BasePrefix prefix = detail::basePrefixOf(text);
        return prefix.base != 0 && prefix.firstDigit < text.size() &&
               static_cast<unsigned>(detail::digitValue(text[prefix.firstDigit])) < prefix.base;
    }
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            return true;
        }
        if (text[i] != '.' || point) {
            return false;
        }
        point = true;
    }
    return false;
}

}  // namespace sysproof
