/*
 * Runs tables of field texts through parseFieldValue and compares each result with an expected
 * 32-bit integer or with no value. Text without a readable number must give 0, while a number that
 * leaves the int32 range after rounding must give an empty optional, and the tables keep these two
 * outcomes apart. Decimal forms, exponents, stopping rules and ampersand numbers each have a table
 * fed through expectValues to valueOf. The last test instead builds random short numbers and takes
 * its expected values from std::from_chars.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/value_parser.h"

namespace sysproof {
namespace {

// Passes the bytes with their length, so nothing depends on a terminating zero and bytes such as
// 0xFF reach the parser unchanged.
std::optional<std::int32_t> valueOf(const std::string& text) {
    return parseFieldValue({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

constexpr std::optional<std::int32_t> outOfRange = std::nullopt;

// A plain int in a table row becomes a filled optional, so {"abc", 0} demands the value zero and
// would fail on an empty result.
struct ValueCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

void expectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        // Names the failing text, since the EXPECT below sits in a shared loop and its own line
        // number would not tell the rows apart.
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(valueOf(c.text), c.expected);
    }
}

TEST(ValueParser, PlainDecimalIntegers) {
    // Leading zeros do not switch to octal. 4294967297 is 2^32 + 1 and would come out as 1 if
    // 32-bit arithmetic wrapped, and the twenty nines do not fit 64 bits either. The negative side
    // reaches one further than the positive, so the sign has to be known before the range is
    // judged.
    expectValues({
        {"0", 0},
        {"7", 7},
        {"39", 39},
        {"007", 7},
        {"123456789", 123456789},
        {"2147483647", 2147483647},
        {"2147483648", outOfRange},
        {"4294967297", outOfRange},
        {"99999999999999999999", outOfRange},
        {"+5", 5},
        {"-5", -5},
        {"-2147483648", INT32_MIN},
        {"-2147483649", outOfRange},
        {"-0", 0},
    });
}

TEST(ValueParser, RoundsHalfwayToEven) {
    // The range is judged after rounding, not before. 2147483646.5 is a tie that falls to the even
    // 2147483646 and fits, whereas -2147483648.51 is past the tie and rounds to -2147483649, which
    // does not.
    expectValues({
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {"1.5", 2},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.4999", 2},
        {"2.5001", 3},
        {"0.49", 0},
        {"5.", 5},
        {".5", 0},
        {".51", 1},
        {"-.7", -1},
        {"2147483647.4", 2147483647},
        {"2147483647.5", outOfRange},  // goes up to the even 2147483648
        {"2147483646.5", 2147483646},
        {"-2147483648.5", INT32_MIN},  // its even neighbour is the lowest int
        {"-2147483648.51", outOfRange},
    });
}

// A double would land on exactly 2.5 or 0.5 here and round the wrong way.
TEST(ValueParser, RoundingIsExactBeyondDoublePrecision) {
    // A single nonzero digit anywhere after the 5 breaks the tie: in the last row it stands 242
    // places after the point and still turns 0.5 into 1. In the row before it the same kind of
    // digit follows "1." and is far below a half, so the result stays 1.
    expectValues({
        {"2.50000000000000000001", 3},
        {"0.50000000000000000001", 1},
        {"3.49999999999999999999", 3},
        {"2147483646.50000000000000000001", 2147483647},
        {"1." + std::string(240, '0') + "1", 1},
        {"0.5" + std::string(240, '0') + "1", 1},
    });
}

TEST(ValueParser, ExponentsInEveryLetter) {
    // Rounding comes after the exponent is applied: 15e-1 is 1.5 and gives 2, 25e-1 is 2.5 and
    // also gives 2. The exponent's own digits may exceed any integer type, so they must not wrap:
    // a huge positive one is out of range, a huge negative one gives 0, and a zero mantissa stays
    // 0 whatever follows. Leading zeros in an exponent do not make it large.
    expectValues({
        {"1E1", 10},
        {"1e1", 10},
        {"1D2", 100},
        {"1d2", 100},
        {"1e+2", 100},
        {"15e-1", 2},
        {"25e-1", 2},
        {"5e-1", 0},
        {"1e-1", 0},
        {"2.147483647e9", 2147483647},
        {"2.147483648E9", outOfRange},
        {"1e9", 1000000000},
        {"1e10", outOfRange},
        {"0.0001e4", 1},
        {"1E", 1},  // a letter without digits ends the number before it
        {"1E+", 1},
        {"1e-", 1},
        {"1e-400", 0},
        {"1e400", outOfRange},
        {"-1e400", outOfRange},
        {"1e99999999999999999999", outOfRange},
        {"1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
        {"1e0000000000000000000001", 10},
    });
}

TEST(ValueParser, ReadingStopsAtTheFirstByteThatDoesNotFit) {
    // What was read before the stopping byte still gets rounded, so "1.5.6" is 1.5 and gives 2. A
    // second sign, a quote or a byte order mark comes before any digit and leaves 0. The last row
    // shows that many digits alone do not mean overflow, because e-1000 brings the value back to
    // 1. The byte order mark literal is split so that the hex escape does not swallow the "1".
    expectValues({
        {"12abc", 12},
        {"1.5.6", 2},
        {"34;2", 34},
        {"1%", 1},  // type characters matter only after an ampersand number
        {"7e2x", 700},
        {"3-4", 3},
        {"+-5", 0},
        {"--5", 0},
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"+.", 0},
        {"e5", 0},
        {".e5", 0},
        {"\"5\"", 0},
        {"\"38\"", 0},
        {"\xef\xbb\xbf"
         "1",
         0},
        {"\xff", 0},
        {std::string(250, '0') + "17", 17},
        // Longer than any field, for callers that hand over other text.
        {std::string(1000, '0') + "17", 17},
        {"1" + std::string(1000, '0'), outOfRange},
        {"0." + std::string(1000, '0') + "9", 0},
        {"1" + std::string(1000, '0') + "e-1000", 1},
    });
}

TEST(ValueParser, AmpersandPrefixedIntegers) {
    // An ampersand followed directly by digits is octal, so "&17" is 8 + 7 = 15. The first digit
    // outside the base ends the number: "&O78" gives 7 and "&B102" gives binary 10, which is 2.
    // Leading zeros do not count towards overflow, however many there are.
    expectValues({
        {"&H1F", 31},
        {"&h1f", 31},
        {"&Hff", 255},
        {"&O17", 15},
        {"&o17", 15},
        {"&Q17", 15},
        {"&q17", 15},
        {"&17", 15},
        {"&B101", 5},
        {"&b101", 5},
        {"&H1G", 1},
        {"&O78", 7},
        {"&19", 1},
        {"&B102", 2},
        {"&H7FFFFFFF", 2147483647},
        {"&H0000000000000000000000001F", 31},
    });
}

TEST(ValueParser, AmpersandWithoutDigitsIsZero) {
    // A type character is of no account when no digit came before it, so "&H%" is 0 and not out of
    // range. A sign does not combine with the prefix: in "-&H1F" the ampersand is simply a byte
    // that does not fit.
    expectValues({
        {"&", 0},
        {"&H", 0},
        {"&HG", 0},
        {"&O8", 0},
        {"&B2", 0},
        {"&8", 0},
        {"&X12", 0},
        {"&-1", 0},
        {"&H%", 0},
        {"-&H1F", 0},
    });
}

// Decided by the team: never wrap, never read a type suffix as the plain number.
TEST(ValueParser, AmpersandOverflowAndTypeSuffixAreOutOfRange) {
    // Wrapping to 32 bits would make &H80000000 the lowest int and &HFFFFFFFF -1, and
    // &H10000000000000000 is 2^64, which would wrap to 0 even in 64 bits. The last row is the
    // contrast to the suffixes: an ordinary letter just ends the number.
    expectValues({
        {"&H80000000", outOfRange},
        {"&HFFFFFFFF", outOfRange},
        {"&HFFFFFFFFFFFFFFFF", outOfRange},
        {"&H10000000000000000", outOfRange},
        {"&B" + std::string(65, '1'), outOfRange},
        {"&1777777777777777777777", outOfRange},
        {"&H1F%", outOfRange},
        {"&H1F&", outOfRange},
        {"&H1F!", outOfRange},
        {"&H1F#", outOfRange},
        {"&H1F@", outOfRange},
        {"&H1F$", outOfRange},
        {"&H1F^", outOfRange},
        {"&17%", outOfRange},
        {"&H1Fz", 31},
    });
}

// For texts of at most 15 significant digits a double holds the value closely enough
// that converting it and rounding gives the exact answer; this cross-checks the digit
// arithmetic against the standard conversion over many shapes of number.
TEST(ValueParser, AgreesWithStandardConversionOnShortNumbers) {
    // The fixed seed makes every run test the same texts, so a failure can be repeated.
    std::mt19937 generator(20240611);
    auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text.push_back(static_cast<char>('0' + generator() % 10));
        }
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (generator() % 3 == 0) {
            text.push_back(generator() % 2 ? '-' : '+');
        }
        // At most 7 + 6 = 13 digits, which keeps within the 15 the comparison relies on. Both
        // counts may be 0, which yields texts such as "-" or "e5" that have no number in them.
        const int integerDigits = static_cast<int>(generator() % 8);
        const int fractionDigits = static_cast<int>(generator() % 7);
        text += digits(integerDigits);
        // One time in four the point is written even without fraction digits, to cover "5." and a
        // lone ".".
        if (fractionDigits > 0 || generator() % 4 == 0) {
            text += '.';
            text += digits(fractionDigits);
        }
        if (generator() % 3 == 0) {
            text += generator() % 2 ? "e" : "D";
            // The cast comes before the subtraction because the generator's result is unsigned and
            // would wrap below zero. The exponent runs from -12 to 12.
            const int exponent = static_cast<int>(generator() % 25) - 12;
            text += std::to_string(exponent);
        }
        // The oracle: the standard conversion (after spelling the exponent as "e").
        std::string standard = text;
        for (char& c : standard) {
            if (c == 'D') {
                c = 'e';
            }
        }
        // std::from_chars accepts a leading minus but no plus. The parser under test still gets
        // the text with its plus sign.
        if (!standard.empty() && standard[0] == '+') {
            standard.erase(0, 1);
        }
        double parsed = 0.0;
        const auto [end, error] =
            std::from_chars(standard.data(), standard.data() + standard.size(), parsed);
        // Stays 0 when the conversion fails on a text without any digits, which is what the parser
        // owes for such a text.
        std::optional<std::int32_t> expected = 0;
        if (error == std::errc{} && end == standard.data() + standard.size()) {
            const double rounded = std::nearbyint(parsed);  // ties to even by default
            // Both limits are exact as doubles. The check has to precede the cast, which is
            // undefined for a value outside the int32 range.
            if (rounded > 2147483647.0 || rounded < -2147483648.0) {
                expected = std::nullopt;
            } else {
                expected = static_cast<std::int32_t>(rounded);
            }
        } else if (integerDigits + fractionDigits > 0) {
            continue;  // a shape the standard conversion spells differently
        }
        SCOPED_TRACE("text '" + text + "'");
        ASSERT_EQ(valueOf(text), expected);
    }
}

}  // namespace
}  // namespace sysproof
