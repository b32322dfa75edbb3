#pragma once

// The field a line of a draw history may start with: the draw's number, or its date as
// lottery sites and spreadsheets write it (2024-05-17, 17/05/2024, 17.05.2024; a day or
// month of one digit is fine, the year has four).

#include <cstdint>
#include <span>

namespace sysproof {

struct DrawDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31, as the month has them

    bool operator==(const DrawDate&) const = default;
};

struct DrawLabel {
    enum class Kind : std::uint8_t { none, number, date };
    Kind kind = Kind::none;
    std::int64_t number = 0;  // Kind::number: the draw's number
    DrawDate date;            // Kind::date

    bool operator==(const DrawLabel&) const = default;
};

// What a field says as a draw's first field.
enum class LabelReading : std::uint8_t {
    number,          // plain digits
    date,            // a date in one of the three forms, and a day the calendar has
    impossibleDate,  // written as a date, but no such day (31/02/2024, 2024-13-01)
    neither,         // anything else
};

struct ReadLabel {
    LabelReading reading = LabelReading::neither;
    DrawLabel label;
};

inline bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

inline int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

namespace draw_label {

// A run of digits from `at`, at most `most` of them: its value and how many were taken.
struct Digits {
    int value = 0;
    std::size_t count = 0;
};

inline Digits digitsAt(std::span<const std::uint8_t> text, std::size_t at, std::size_t most) {
    Digits digits;
    while (at + digits.count < text.size() && digits.count < most) {
        const unsigned digit = static_cast<unsigned>(text[at + digits.count]) - '0';
        if (digit > 9) {
            break;
        }
        digits.value = digits.value * 10 + static_cast<int>(digit);
        ++digits.count;
    }
    return digits;
}

// Three runs of digits with one separator between them, the same both times, and
// nothing else: the pieces and the separator, or a zero separator when the text is not
// of that shape. The year's run has 4 digits, the others 1 or 2.
struct DateShape {
    char separator = 0;
    int first = 0, second = 0, third = 0;
};

inline DateShape dateShape(std::span<const std::uint8_t> text, bool yearFirst) {
    const std::size_t firstMost = yearFirst ? 4 : 2;
    const Digits first = digitsAt(text, 0, firstMost);
    if (first.count == 0 || (yearFirst && first.count != 4) || first.count >= text.size()) {
        return {};
    }
    const auto separator = static_cast<char>(text[first.count]);
    const Digits second = digitsAt(text, first.count + 1, 2);
    const std::size_t secondEnd = first.count + 1 + second.count;
    if (second.count == 0 || secondEnd >= text.size() ||
        static_cast<char>(text[secondEnd]) != separator) {
        return {};
    }
    const Digits third = digitsAt(text, secondEnd + 1, yearFirst ? 2 : 4);
    if (third.count == 0 || (!yearFirst && third.count != 4) ||
        secondEnd + 1 + third.count != text.size()) {
        return {};
    }
    return DateShape{separator, first.value, second.value, third.value};
}

}  // namespace draw_label

inline ReadLabel readDrawLabel(std::span<const std::uint8_t> text) {
    using namespace draw_label;
    ReadLabel read;
    // Plain digits: the draw's number (18 of them still fit).
    if (!text.empty() && text.size() <= 18) {
        std::int64_t number = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            number = number * 10 + (text[i] - '0');
        }
        if (i == text.size()) {
            read.reading = LabelReading::number;
            read.label.kind = DrawLabel::Kind::number;
            read.label.number = number;
            return read;
        }
    }
    DrawDate date;
    if (const DateShape iso = dateShape(text, true); iso.separator == '-') {
        date = DrawDate{iso.first, iso.second, iso.third};
    } else if (const DateShape european = dateShape(text, false);
               european.separator == '/' || european.separator == '.') {
        date = DrawDate{european.third, european.second, european.first};
    } else {
        return read;
    }
    read.reading = LabelReading::impossibleDate;
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month)) {
        return read;
    }
    read.reading = LabelReading::date;
    read.label.kind = DrawLabel::Kind::date;
    read.label.date = date;
    return read;
}

}  // namespace sysproof
