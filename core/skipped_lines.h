#pragma once

// The lines a read by lines skipped: how many, and for the first few the line and why,
// kept as numbers and short texts so that the read allocates nothing; the words are
// made where the outcome is told (ui/read_messages.*).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sysproof {

enum class SkipReason : std::uint8_t {
    fieldCount,     // neither pickSize numbers nor a combination number and pickSize numbers
    emptyField,     // a field with nothing in it between two separators
    notNumber,      // a field whose text holds no number
    belowOne,       // a number below 1
    abovePool,      // a number above the pool
    repeat,         // a number twice on one line
    otherGameLine,  // pickSize fields on a numbered line: a line of a game of one number fewer
    // Only in a draw history:
    header,          // the first line, of words rather than numbers
    tooFewNumbers,   // a date, then a number too few
    notDrawLabel,    // a first field that is neither a draw number nor a date
    impossibleDate,  // a first field written as a date of no day in the calendar
};

// How much of a field's text a skipped line keeps to show.
inline constexpr std::size_t skippedTextLength = 24;

struct SkippedLine {
    std::int64_t line = 0;  // from 1, every line of the file counted, empty ones too
    SkipReason reason = SkipReason::fieldCount;
    int fields = 0;          // fieldCount, otherGameLine: the fields the line holds; tooFewNumbers:
                             // the numbers after the date
    int field = 0;           // emptyField: which field, from 1
    std::int32_t value = 0;  // repeat: the number that appears more than once
    int times = 0;           // repeat: how often
    // abovePool, repeat, and the other reasons of one number: found among the extra
    // numbers of a second pool (a draw's, or a line's of such a game).
    bool extra = false;
    // notNumber, belowOne, abovePool: the field as written, bytes outside printable
    // ASCII shown as '?', cut at skippedTextLength (truncated then true).
    std::array<char, skippedTextLength> text{};
    std::size_t textLength = 0;
    bool truncated = false;

    void setText(std::span<const std::uint8_t> bytes) {
        textLength = bytes.size() < skippedTextLength ? bytes.size() : skippedTextLength;
        truncated = bytes.size() > skippedTextLength;
        for (std::size_t i = 0; i < textLength; ++i) {
            const std::uint8_t byte = bytes[i];
            text[i] = byte >= 32 && byte < 127 ? static_cast<char>(byte) : '?';
        }
    }
};

// How many skipped lines a read names; the rest are only counted.
inline constexpr int namedSkippedLines = 5;

struct SkippedLines {
    std::int64_t count = 0;
    int named = 0;
    std::array<SkippedLine, namedSkippedLines> first{};

    void add(const SkippedLine& line) {
        if (named < namedSkippedLines) {
            first[static_cast<std::size_t>(named++)] = line;
        }
        ++count;
    }

    std::span<const SkippedLine> namedLines() const {
        return {first.data(), static_cast<std::size_t>(named)};
    }
};

}  // namespace sysproof
