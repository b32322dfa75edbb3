#pragma once

// Reads a system file line by line, as players write wheels. A line of pickSize + 1
// fields is a record (a combination number, never checked, then the numbers); a line
// of pickSize fields is a ticket (the numbers alone); a line without a field is nothing;
// any other line is skipped. The numbers of a line may come in any order and are stored
// ascending; a repeat, a number outside 1..poolSize or a field that is not a number
// makes the line invalid, and every skipped line is counted and the first few named.
//
// In a game with a second pool a line's numbers are its pickSize main numbers, then its
// extra numbers: each group is checked and sorted on its own (the extras against their
// pool), so a main 7 and an extra 7 on one line are fine. A ticket is then all of them,
// a record a combination number and all of them.
//
// A ticket and a record of a game of one number fewer have the same number of fields.
// When most lines of pickSize fields are numbered as combination numbers run (each
// line's first field its place among the lines of numbers: 1, 2, 3, ...), they are
// records of that other game: the read takes them back at its end and skips them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/line_scanner.h"
#include "core/line_shape.h"
#include "core/read_listener.h"
#include "core/skipped_lines.h"
#include "core/value_parser.h"

namespace sysproof {

namespace line_reading {

// The values of the fields a line keeps, each read once: the value (0 where it left the
// signed 32-bit range, inRange false), and what the line shape counts.
template <int MaxFields>
struct LineValues {
    std::array<std::int32_t, MaxFields> values{};
    std::array<bool, MaxFields> inRange{};
    bool allNumbers = true;  // every kept field a number from 1 on

    void read(const LineFields<MaxFields>& line) {
        const int kept = line.count < MaxFields ? line.count : MaxFields;
        allNumbers = true;
        // Up to 9 plain digits always fit, as in parseFieldValue's own fast path.
        constexpr std::size_t plainDigitsThatAlwaysFit = 9;
        for (int i = 0; i < kept; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const FieldText& field = line.fields[at];
            if (line.plainDigits[at] && field.length <= plainDigitsThatAlwaysFit) {
                const auto value = static_cast<std::int32_t>(line.digitsValue[at]);
                values[at] = value;
                inRange[at] = true;
                allNumbers = allNumbers && value >= 1;
                continue;
            }
            const auto value = parseFieldValue(field.view());
            values[static_cast<std::size_t>(i)] = value.value_or(0);
            inRange[static_cast<std::size_t>(i)] = value.has_value();
            allNumbers = allNumbers && value.has_value() && *value >= 1;
        }
    }
};

// Why the numbers of a line do not make a line of the game, or nothing when they do;
// numbers then holds them ascending.
template <int MaxFields, std::size_t Numbers>
bool takeNumbers(const LineFields<MaxFields>& line, const LineValues<MaxFields>& read,
                 int firstNumberField, int pickSize, std::int32_t poolSize,
                 std::array<std::int32_t, Numbers>& numbers, SkippedLine& why) {
    bool ascending = true;  // as nearly every line of a wheel is: then nothing to sort
    for (int i = 0; i < pickSize; ++i) {
        const auto at = static_cast<std::size_t>(firstNumberField + i);
        const std::int32_t value = read.values[at];
        if (read.inRange[at] && value >= 1 && value <= poolSize) {
            ascending = ascending && (i == 0 || value > numbers[static_cast<std::size_t>(i - 1)]);
            numbers[static_cast<std::size_t>(i)] = value;
            continue;
        }
        const FieldText& field = line.fields[at];
        SkipReason reason{};
        if (!read.inRange[at]) {
            // Beyond the 32-bit range: far below 1 or far above the pool.
            reason = field.length > 0 && field.bytes[0] == '-' ? SkipReason::belowOne
                                                               : SkipReason::abovePool;
        } else if (value == 0 && !fieldHoldsNumber(field.view())) {
            reason = field.length == 0 ? SkipReason::emptyField : SkipReason::notNumber;
        } else {
            reason = value < 1 ? SkipReason::belowOne : SkipReason::abovePool;
        }
        why.reason = reason;
        why.field = firstNumberField + i + 1;
        why.setText(field.view());
        return false;
    }
    if (ascending) {
        return true;
    }
    // Insertion sort: a handful of numbers.
    for (int i = 1; i < pickSize; ++i) {
        const std::int32_t number = numbers[static_cast<std::size_t>(i)];
        int j = i;
        for (; j > 0 && numbers[static_cast<std::size_t>(j - 1)] > number; --j) {
            numbers[static_cast<std::size_t>(j)] = numbers[static_cast<std::size_t>(j - 1)];
        }
        numbers[static_cast<std::size_t>(j)] = number;
    }
    for (int i = 1; i < pickSize; ++i) {
        if (numbers[static_cast<std::size_t>(i)] == numbers[static_cast<std::size_t>(i - 1)]) {
            int times = 2;
            while (i + 1 < pickSize && numbers[static_cast<std::size_t>(i + 1)] ==
                                           numbers[static_cast<std::size_t>(i)]) {
                ++times;
                ++i;
            }
            why.reason = SkipReason::repeat;
            why.value = numbers[static_cast<std::size_t>(i)];
            why.times = times;
            return false;
        }
    }
    return true;
}

// The tickets a read stored, kept so that they can be taken back when the file turns
// out to be a wheel of a game of one number fewer. Runs of consecutive stored lines, so
// that a file of tickets alone, or of records alone, keeps one entry or none.
struct TicketLines {
    std::int64_t valid = 0;                                    // valid tickets, stored or not
    std::array<std::int64_t, namedSkippedLines> firstLines{};  // the first valid ones' lines
    int named = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> storedRuns;  // first line (from 0), count
    std::int32_t highestOfRecords = 0;  // the highest number without the tickets

    void stored(std::int32_t index) {
        if (!storedRuns.empty() && storedRuns.back().first + storedRuns.back().second == index) {
            ++storedRuns.back().second;
        } else {
            storedRuns.emplace_back(index, 1);
        }
    }
};

// Takes the tickets back out of the store and names them among the skipped lines.
template <class Store>
void takeBackTickets(const TicketLines& tickets, int pickSize, Store& store, ReadListener& listener,
                     ReadStats& stats) {
    std::int32_t kept = 0;
    std::int32_t next = 0;
    for (const auto& [first, count] : tickets.storedRuns) {
        for (; next < first; ++next, ++kept) {
            store.moveLine(next, kept);
        }
        next = first + count;
    }
    for (; next < store.lineCount(); ++next, ++kept) {
        store.moveLine(next, kept);
    }
    const std::int32_t highestBefore = store.highestNumber();
    store.keepLines(kept, tickets.highestOfRecords);
    if (store.highestNumber() != highestBefore) {
        listener.highestRaised(store.highestNumber());
    }
    listener.lineStored(store.lineCount());
    stats.validRecords -= tickets.valid;

    // The skipped lines named so far and the tickets, in the order of the file.
    SkippedLines merged;
    merged.count = stats.skipped.count + tickets.valid;
    std::size_t skippedAt = 0;
    int ticketAt = 0;
    const std::span<const SkippedLine> skipped = stats.skipped.namedLines();
    while (merged.named < namedSkippedLines &&
           (skippedAt < skipped.size() || ticketAt < tickets.named)) {
        const bool ticketFirst =
            ticketAt < tickets.named &&
            (skippedAt == skipped.size() ||
             tickets.firstLines[static_cast<std::size_t>(ticketAt)] < skipped[skippedAt].line);
        if (ticketFirst) {
            SkippedLine line;
            line.line = tickets.firstLines[static_cast<std::size_t>(ticketAt++)];
            line.reason = SkipReason::otherGameLine;
            line.fields = pickSize;
            merged.first[static_cast<std::size_t>(merged.named++)] = line;
        } else {
            // A line of pickSize fields skipped for its numbers is one of those records too.
            SkippedLine line = skipped[skippedAt++];
            if (line.fields == pickSize) {
                line.reason = SkipReason::otherGameLine;
            }
            merged.first[static_cast<std::size_t>(merged.named++)] = line;
        }
    }
    stats.skipped = merged;
}

}  // namespace line_reading

// Reads every line of units into the store (reset by the caller) and fills the counts of
// stats that a read by lines knows: lines read, valid, skipped, the line ends and shape.
template <class Store, class Units>
void readSystemLines(Units& units, Store& store, ReadListener& listener, ReadStats& stats) {
    constexpr int maxFields = Store::recordCapacity + 1;
    LineScanner<Units> scanner(units);
    LineFields<maxFields> line;
    line_reading::LineValues<maxFields> values;
    std::array<std::int32_t, Store::recordCapacity> numbers{};
    std::array<std::int32_t, Store::recordCapacity> extras{};
    SkippedLine why;
    const int pickSize = store.pickSize();
    const std::int32_t poolSize = store.poolSize();
    const int extraCount = store.extraCount();
    const int lineNumbers = pickSize + extraCount;
    LineShapeTally shape;
    line_reading::TicketLines tickets;
    while (scanner.readLine(line)) {
        if (line.count == 0) {
            continue;
        }
        ++stats.records;
        values.read(line);
        shape.lineRead(line.count, values.allNumbers, values.values[0]);
        const bool ticket = line.count == lineNumbers;
        if (!ticket && line.count != lineNumbers + 1) {
            why.line = line.line;
            why.fields = line.count;
            why.reason = SkipReason::fieldCount;
            stats.skipped.add(why);
            continue;
        }
        // why is filled only for a line that fails, and reused: nothing is built per line.
        const int firstNumber = ticket ? 0 : 1;
        if (!line_reading::takeNumbers(line, values, firstNumber, pickSize, poolSize, numbers,
                                       why)) {
            why.line = line.line;
            why.fields = line.count;
            why.extra = false;
            stats.skipped.add(why);
            continue;
        }
        if (extraCount > 0) {
            if (!line_reading::takeNumbers(line, values, firstNumber + pickSize, extraCount,
                                           store.extraPool(), extras, why)) {
                why.line = line.line;
                why.fields = line.count;
                why.extra = true;
                stats.skipped.add(why);
                continue;
            }
            for (int i = 0; i < extraCount; ++i) {
                numbers[static_cast<std::size_t>(pickSize + i)] =
                    extras[static_cast<std::size_t>(i)];
            }
        }
        const std::int32_t last = numbers[static_cast<std::size_t>(pickSize - 1)];
        if (last > store.highestNumber()) {
            store.raiseHighestNumber(last);
            listener.highestRaised(store.highestNumber());
        }
        ++stats.validRecords;
        if (ticket) {
            if (tickets.named < namedSkippedLines) {
                tickets.firstLines[static_cast<std::size_t>(tickets.named++)] = line.line;
            }
            ++tickets.valid;
        } else {
            tickets.highestOfRecords = std::max(tickets.highestOfRecords, last);
        }
        // Past capacity the rest of the file is still read and checked, for
        // highestNumber's sake.
        if (!store.full()) {
            if (ticket) {
                tickets.stored(store.lineCount());
            }
            store.appendLine(numbers.data());
            listener.lineStored(store.lineCount());
        }
    }
    stats.carriageReturns = scanner.carriageReturns();
    stats.lineFeeds = scanner.lineFeeds();
    stats.shape = shape.finish();
    const auto p = static_cast<std::size_t>(lineNumbers);
    if (tickets.valid > 0 && 2 * stats.shape.placed[p] > stats.shape.withFields[p]) {
        line_reading::takeBackTickets(tickets, lineNumbers, store, listener, stats);
    }
}

}  // namespace sysproof
