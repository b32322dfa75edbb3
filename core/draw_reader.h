#pragma once

// Reads a draw history by lines, with the wheel reader's line scanner (CR LF, CR or LF
// end a line; commas, semicolons, spaces and tabs separate fields; a byte-order mark
// tells UTF-8 or UTF-16). A line is one draw: an optional draw number or date, then the
// game's main numbers, then its bonus or extra numbers. The first line that holds more
// words than numbers is a header. A line that is neither, or whose numbers do not make a
// draw of the game (a number out of range, a repeat, too few numbers), is skipped, and
// the first few are named as the wheel reader names its skipped lines. The draws keep
// the file's order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/buffered_bytes.h"
#include "core/draw_history.h"
#include "core/draw_label.h"
#include "core/line_scanner.h"
#include "core/skipped_lines.h"
#include "core/text_units.h"

namespace sysproof {

struct DrawReadStats {
    std::int64_t linesWithFields = 0;  // every line that holds a field, the header too
    SkippedLines skipped;              // the header and the lines that are no draw
};

namespace draw_reading {

// More fields than any draw line holds, so that a line of too many is still counted.
inline constexpr int keptFields = mostDrawNumbers + 2;

// A field as written, without the double quotes a spreadsheet may put around it.
inline std::span<const std::uint8_t> unquoted(const FieldText& field) {
    std::span<const std::uint8_t> text = field.view();
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.subspan(1, text.size() - 2);
    }
    return text;
}

inline bool allDigits(std::span<const std::uint8_t> text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](std::uint8_t b) { return b >= '0' && b <= '9'; });
}

// A field meant as a number of a draw: plain digits, from 1 to `highest`. Why not, in
// `why`, when it is not.
inline bool takeNumber(std::span<const std::uint8_t> text, int highest, std::int32_t& number,
                       SkippedLine& why) {
    // Nine digits always fit; more are far beyond any pool.
    constexpr std::size_t digitsThatFit = 9;
    if (allDigits(text)) {
        if (text.size() <= digitsThatFit) {
            std::int32_t value = 0;
            for (const std::uint8_t b : text) {
                value = value * 10 + (b - '0');
            }
            if (value >= 1 && value <= highest) {
                number = value;
                return true;
            }
            why.reason = value < 1 ? SkipReason::belowOne : SkipReason::abovePool;
        } else {
            why.reason = SkipReason::abovePool;
        }
    } else if (text.empty()) {
        why.reason = SkipReason::emptyField;
    } else if (text.size() > 1 && text[0] == '-' && allDigits(text.subspan(1))) {
        why.reason = SkipReason::belowOne;
    } else {
        why.reason = SkipReason::notNumber;
    }
    why.setText(text);
    return false;
}

// Sorts numbers and names the first repeat, if any.
inline bool sortedWithoutRepeat(std::span<std::int32_t> numbers, SkippedLine& why) {
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i] == numbers[i - 1]) {
            int times = 2;
            while (i + 1 < numbers.size() && numbers[i + 1] == numbers[i]) {
                ++times;
                ++i;
            }
            why.reason = SkipReason::repeat;
            why.value = numbers[i];
            why.times = times;
            return false;
        }
    }
    return true;
}

// The first line with fields is a header when it holds words (fields that are neither a
// number nor a date) and no more numbers than words: "Date;Ball 1;...;Ball 6;Bonus".
template <int MaxFields>
bool isHeader(const LineFields<MaxFields>& line) {
    int words = 0;
    int numbers = 0;
    const int kept = std::min(line.count, MaxFields);
    for (int i = 0; i < kept; ++i) {
        const std::span<const std::uint8_t> text =
            unquoted(line.fields[static_cast<std::size_t>(i)]);
        if (text.empty()) {
            continue;
        }
        switch (readDrawLabel(text).reading) {
            case LabelReading::number:
                ++numbers;
                break;
            case LabelReading::neither:
                ++words;
                break;
            case LabelReading::date:
            case LabelReading::impossibleDate:
                break;
        }
    }
    return words > 0 && words >= numbers;
}

// The draw a line holds, into numbers (main then extras, each ascending) and label; why
// not, in `why`, when it holds none.
template <int MaxFields>
bool takeDraw(const LineFields<MaxFields>& line, const GameShape& shape,
              std::array<std::int32_t, mostDrawNumbers>& numbers, DrawLabel& label,
              SkippedLine& why) {
    const int wanted = numbersPerDraw(shape);
    why.fields = line.count;
    int first = 0;
    label = DrawLabel{};
    if (line.count == wanted + 1) {
        const std::span<const std::uint8_t> text = unquoted(line.fields[0]);
        const ReadLabel read = readDrawLabel(text);
        if (read.reading == LabelReading::impossibleDate || read.reading == LabelReading::neither) {
            why.reason = read.reading == LabelReading::impossibleDate ? SkipReason::impossibleDate
                                                                      : SkipReason::notDrawLabel;
            why.field = 1;
            why.setText(text);
            return false;
        }
        label = read.label;
        first = 1;
    } else if (line.count == wanted) {
        // A date first leaves a number too few; its digits are no number of the draw.
        const ReadLabel read = readDrawLabel(unquoted(line.fields[0]));
        if (read.reading == LabelReading::date || read.reading == LabelReading::impossibleDate) {
            why.reason = SkipReason::tooFewNumbers;
            why.fields = line.count - 1;
            return false;
        }
    } else {
        why.reason = SkipReason::fieldCount;
        return false;
    }
    why.extra = false;
    for (int i = 0; i < wanted; ++i) {
        const bool extra = i >= shape.pickSize;
        const int highest = extra ? highestExtraNumber(shape) : shape.poolSize;
        const auto at = static_cast<std::size_t>(first + i);
        if (!takeNumber(unquoted(line.fields[at]), highest, numbers[static_cast<std::size_t>(i)],
                        why)) {
            why.field = first + i + 1;
            why.extra = extra && shape.hasSecondPool();
            return false;
        }
    }
    const auto main = static_cast<std::size_t>(shape.pickSize);
    const auto all = static_cast<std::size_t>(wanted);
    if (!shape.hasSecondPool()) {
        // A bonus is one more ball of the same pool: no number twice among them all.
        std::array<std::int32_t, mostDrawNumbers> every = numbers;
        if (!sortedWithoutRepeat(std::span(every).first(all), why)) {
            return false;
        }
        std::sort(numbers.begin(), numbers.begin() + shape.pickSize);
        std::sort(numbers.begin() + shape.pickSize, numbers.begin() + wanted);
        return true;
    }
    if (!sortedWithoutRepeat(std::span(numbers).first(main), why)) {
        return false;
    }
    if (!sortedWithoutRepeat(std::span(numbers).subspan(main, all - main), why)) {
        why.extra = true;
        return false;
    }
    return true;
}

template <class Units>
void readDrawLines(Units& units, DrawHistory& history, DrawReadStats& stats) {
    LineScanner<Units> scanner(units);
    LineFields<keptFields> line;
    std::array<std::int32_t, mostDrawNumbers> numbers{};
    DrawLabel label;
    SkippedLine why;
    bool firstLine = true;
    while (scanner.readLine(line)) {
        if (line.count == 0) {
            continue;
        }
        ++stats.linesWithFields;
        const bool couldBeHeader = firstLine;
        firstLine = false;
        if (couldBeHeader && isHeader(line)) {
            why = SkippedLine{};
            why.line = line.line;
            why.reason = SkipReason::header;
            why.fields = line.count;
            stats.skipped.add(why);
            continue;
        }
        why = SkippedLine{};
        if (!takeDraw(line, history.shape(), numbers, label, why)) {
            why.line = line.line;
            stats.skipped.add(why);
            continue;
        }
        history.add(numbers.data(), label, line.line);
    }
}

}  // namespace draw_reading

// Reads every draw of bytes into history (emptied first); a byte-order mark tells bytes
// from UTF-16 and is dropped.
template <class Source>
DrawReadStats readDrawHistory(BufferedBytes<Source>& bytes, DrawHistory& history) {
    history.clear();
    DrawReadStats stats;
    const TextEncoding encoding = consumeByteOrderMark(bytes);
    if (encoding == TextEncoding::bytes) {
        draw_reading::readDrawLines(bytes, history, stats);
    } else {
        Utf16Units<Source> units(bytes, encoding == TextEncoding::utf16BigEndian);
        draw_reading::readDrawLines(units, history, stats);
    }
    return stats;
}

inline DrawReadStats readDrawBytes(std::span<const std::uint8_t> data, DrawHistory& history) {
    MemorySource source(data);
    std::array<std::uint8_t, 4096> buffer;
    BufferedBytes<MemorySource> bytes(source, buffer);
    return readDrawHistory(bytes, history);
}

}  // namespace sysproof
