/*
 * Pins down how formatMasked turns a long double into text under a digit mask, and how trimSpaces
 * cuts text. One parameterised fixture runs tables of mask, value and expected text, and
 * nameOfCase builds a readable test name from each row. The separate tests cover what a table row
 * shows poorly: values a double cannot hold, very long numbers, infinities and the named masks.
 * The expected texts follow two rounding steps, first to 18 significant digits and then to the
 * mask's decimal places, with ties going to the even digit in both.
 */
#include "ui/digit_mask.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "tests/support/test_names.h"

namespace sysproof {
namespace {

// The value is a long double so that a row can hold numbers such as 0.5 + 2^-63, which a double
// would round to 0.5 before the formatter saw them.
struct MaskCase {
    std::string_view mask;
    long double value;
    std::string_view expected;
};

// GoogleTest finds this overload by its name and argument type and uses it in failure messages.
// The value is narrowed to a double for printing, so a row just beside a tie may print as the tie
// itself.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << '"' << c.mask << "\" " << static_cast<double>(c.value) << " -> " << c.expected;
}

// Words for the signs of a mask or a number, which a test name cannot hold.
std::string spelled(std::string_view text) {
    std::string words;
    for (const char c : text) {
        if (c == '-') {
            words += " minus ";
        } else if (c == '.') {
            words += " point ";
        } else {
            words += c;
        }
    }
    return words;
}

// "mask_12_point_2_value_0_point_125": the mask's digit places counted, the value as
// the shortest text that reads back as it (a double's, when it is one).
std::string nameOfCase(const ::testing::TestParamInfo<MaskCase>& info) {
    std::string mask;
    std::size_t places = 0;
    // Writes the pending run of '#' as its length and resets the count; with no run pending it
    // adds nothing.
    const auto endPlaces = [&] {
        if (places > 0) {
            mask.append(" ").append(std::to_string(places)).append(" ");
            places = 0;
        }
    };
    for (const char c : info.param.mask) {
        if (c == '#') {
            ++places;
        } else {
            endPlaces();
            mask.push_back(c);
        }
    }
    // A mask that ends in '#' still has a run open here; without this call \"############.##\"
    // would lose its final 2.
    endPlaces();
    char value[64];
    const long double v = info.param.value;
    // A value that survives the trip through double is written as a double. Otherwise 2.675,
    // stored as the nearest double, would be spelled with the extra digits a long double needs to
    // tell it from its neighbours.
    const auto written = static_cast<long double>(static_cast<double>(v)) == v
                             ? std::to_chars(value, value + sizeof value, static_cast<double>(v))
                             : std::to_chars(value, value + sizeof value, v);
    return testing::testNameOf("mask " + spelled(mask.empty() ? "none" : mask) + " value " +
                               spelled(std::string_view(value, written.ptr)));
}

class FormatMaskedTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatMaskedTable, RendersExactText) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(formatMasked(c.value, c.mask), c.expected);
}

// Values written as decimals with a fraction stand for the nearest double.
INSTANTIATE_TEST_SUITE_P(
    WindowMasks, FormatMaskedTable,
    ::testing::Values(
        MaskCase{"####", 7, "7"}, MaskCase{"##", 123, "123"}, MaskCase{"####", 0, "0"},
        MaskCase{"####", -7, "-7"}, MaskCase{"####", 2.5, "2"}, MaskCase{"####", 3.5, "4"},
        MaskCase{"####", 0.5, "0"}, MaskCase{"####", 9.5, "10"}, MaskCase{"##", 99.5, "100"},
        MaskCase{"####", -0.4, "0"}, MaskCase{"####", -0.6, "-1"},
        MaskCase{"############.##", 0.5, "0.5"}, MaskCase{"############.##", 12.345, "12.35"},
        MaskCase{"############.##", 2.675, "2.67"}, MaskCase{"############.##", 0.125, "0.12"},
        MaskCase{"############.##", 0.375, "0.38"}, MaskCase{"############.##", 2, "2."},
        MaskCase{"############.##", 0, "0."}, MaskCase{"############.##", 0.999, "1."},
        MaskCase{"############.##", 10.01, "10.01"}, MaskCase{"############.##", 12.5, "12.5"},
        MaskCase{"############.##", -1.25, "-1.25"}, MaskCase{"############.##", -0.001, "-0."},
        MaskCase{"####################", 1099511627776.0L, "1099511627776"}),
    nameOfCase);

// Worked through for 1000000000000000015: it has 19 digits, the 19th is a 5 with nothing after it,
// and the 18th is the odd 1, so the tie goes up to 2 and the result ends in 20. With ...005 the
// 18th digit is an even 0 and stays, while ...006 is past the tie and rounds up to ...010.
INSTANTIATE_TEST_SUITE_P(
    EdgesOfTheRules, FormatMaskedTable,
    ::testing::Values(
        // A negative zero is not negative, with or without a fraction.
        MaskCase{"####", -0.0L, "0"}, MaskCase{"#############.##", -0.0L, "0."},
        // Just below a half rounds down.
        MaskCase{"################", 0.49999999999999994, "0"},
        MaskCase{"#############.##", 0.005, "0.01"},  // the double lies just above 0.005
        MaskCase{"#############.##", 0.995, "0.99"},  // the double lies just below 0.995
        MaskCase{"#############.##", 99.999, "100."}, MaskCase{"#############.##", 1e-30, "0."},
        MaskCase{"#############.##", -1e-30, "-0."}, MaskCase{"#############.##", -0.999, "-1."},
        MaskCase{"#############.##", 0.07, "0.07"}, MaskCase{"####", 2147483647.0L, "2147483647"},
        MaskCase{"####", -2147483648.0L, "-2147483648"},
        // 18 significant digits, ties to even: the 19th digit and beyond read as 0.
        MaskCase{"####################", 1000000000000000005.0L, "1000000000000000000"},
        MaskCase{"####################", 1000000000000000015.0L, "1000000000000000020"},
        MaskCase{"####################", 1000000000000000006.0L, "1000000000000000010"},
        // A long double exactly 2^-63 above one half: it is still a tie after 18 digits.
        MaskCase{"################", 0.5L + 0x1p-63L, "0"}),
    nameOfCase);

// The number of '#' after the point sets the decimal places, and other characters there are passed
// over, so \"x.#y#\" gives two places. An empty mask rounds to a whole number. \"##.\" also rounds
// to a whole number but keeps the point, and -0.4 loses its sign there, unlike the \"-0.\" of a
// mask that has decimal places.
INSTANTIATE_TEST_SUITE_P(OtherMaskTexts, FormatMaskedTable,
                         ::testing::Values(MaskCase{"#.###", 3.14159, "3.142"},
                                           MaskCase{"", 12.5, "12"}, MaskCase{"", 13.5, "14"},
                                           MaskCase{"##.", 12.4, "12."},
                                           MaskCase{"##.", -0.4, "0."}, MaskCase{".#", 0.25, "0.2"},
                                           MaskCase{"x.#y#", 0.125, "0.12"}),
                         nameOfCase);

TEST(FormatMasked, ExtendedPrecisionIsNotRoundedToDoubleFirst) {
    // One half plus 2^-60 is not a double; its 18 digits end in 1, so it is no tie.
    const long double aboveHalf = 0.5L + 0x1p-60L;
    // The test means something only where long double is wider than double, so it stops here on a
    // platform where the two are the same.
    ASSERT_NE(static_cast<long double>(static_cast<double>(aboveHalf)), aboveHalf)
        << "long double must carry more than a double's 53 bits";
    EXPECT_EQ(formatMasked(aboveHalf, masks::estimateSeconds), "1");
    EXPECT_EQ(formatMasked(static_cast<double>(aboveHalf), masks::estimateSeconds), "0");

    // 2^60 + 64 lies between two doubles; the nearest one shows other digits.
    const long double big = 0x1p60L + 64;
    ASSERT_NE(static_cast<long double>(static_cast<double>(big)), big);
    EXPECT_EQ(formatMasked(big, masks::totalChecks), "1152921504606847040");
    // Doubles near 2^60 are 256 apart, so adding 64 falls back to 2^60 = 1152921504606846976. Its
    // 19th digit, 6, then rounds the 18th up, which gives ...980.
    EXPECT_EQ(formatMasked(static_cast<double>(big), masks::totalChecks), "1152921504606846980");
}

TEST(FormatMasked, LongIntegerPartsAreShownInFullWithoutExponent) {
    const std::string text = formatMasked(1e300, masks::highestNumber);
    // A 1 with 300 zeros has 301 digits, far more than the two places of the mask: a mask never
    // cuts off the integer part.
    ASSERT_EQ(text.size(), 301u);
    // The double nearest to 1e300 lies slightly above it, which shows as the 5 in the 18th digit;
    // the digits after that are filled with zeros.
    EXPECT_EQ(text.substr(0, 18), "100000000000000005");
    EXPECT_EQ(text.find_first_not_of('0', 18), std::string::npos);

    // The smallest negative long double rounds to zero, yet it is below zero, so a mask with
    // decimal places keeps the minus sign.
    const std::string tiny =
        formatMasked(-std::numeric_limits<long double>::denorm_min(), masks::firstPassTime);
    EXPECT_EQ(tiny, "-0.");
}

TEST(FormatMasked, NonFiniteValues) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // Non-finite values bypass the mask: laterPassTime has a point, but \"-inf\" gets none.
    EXPECT_EQ(formatMasked(inf, masks::winCount), "inf");
    EXPECT_EQ(formatMasked(-inf, masks::laterPassTime), "-inf");
    EXPECT_EQ(formatMasked(std::nanl(""), masks::testedCount), "nan");
}

TEST(FormatMasked, NeverProducesSpacesSignsOrExponents) {
    for (std::string_view mask :
         {masks::highestNumber, masks::runningLineCount, masks::initialLineCount,
          masks::testedCount, masks::estimateSeconds, masks::totalChecks, masks::firstPassTime,
          masks::laterPassTime}) {
        for (long double value : {0.0L, -0.0L, 1e-9L, -3.75L, 4.0e15L, 123456789.125L, 1e25L}) {
            const std::string text = formatMasked(value, mask);
            EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos)
                << mask << ' ' << text;
            // The point depends on the mask alone: 0.0 under a time mask still ends in one, and
            // -3.75 under a whole-number mask has none.
            EXPECT_EQ(text.find('.') != std::string::npos, mask.find('.') != std::string_view::npos)
                << mask << ' ' << text;
        }
    }
}

// Ten names share eight different texts, since highestNumber equals firstBadNumber and
// runningLineCount equals winCount.
TEST(DigitMasks, NamedMasksAreTheWindowsEight) {
    EXPECT_EQ(masks::highestNumber, "##");
    EXPECT_EQ(masks::firstBadNumber, "##");
    EXPECT_EQ(masks::runningLineCount, "####");
    EXPECT_EQ(masks::winCount, "####");
    EXPECT_EQ(masks::initialLineCount, "##########");
    EXPECT_EQ(masks::testedCount, "###############");
    EXPECT_EQ(masks::estimateSeconds, "################");
    EXPECT_EQ(masks::totalChecks, "####################");
    EXPECT_EQ(masks::firstPassTime, "############.##");
    EXPECT_EQ(masks::laterPassTime, "#############.##");
}

// Tabs and line ends are not spaces here, so in \" \\t12\\n \" trimming stops at the tab and at
// the newline. Text made only of spaces becomes empty.
TEST(TrimSpaces, StripsOnlySpacesAtBothEnds) {
    struct Case {
        std::string_view text, expected;
    };
    for (const Case& c : {Case{"  12 ", "12"}, Case{"12", "12"}, Case{"   ", ""}, Case{"", ""},
                          Case{" 1 2 ", "1 2"}, Case{"\t12\t", "\t12\t"},
                          Case{" \t12\n ", "\t12\n"}, Case{"x", "x"}}) {
        EXPECT_EQ(trimSpaces(c.text), c.expected) << '[' << c.text << ']';
    }
}

}  // namespace
}  // namespace sysproof
