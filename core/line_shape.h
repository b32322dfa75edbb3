#pragma once

// What the lines of a file look like, whatever the records make of them: how many
// fields each line holds, and whether its first field counts the lines (a combination
// number). A file of another game, or a ticket list without combination numbers, is
// read as records that leave their lines; its lines still show what it is.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace sysproof {

struct LineShape {
    static constexpr int maxFields = 16;  // lines of more fields are counted here
    std::int64_t lines = 0;               // lines that hold a field
    // Slot n: lines of n fields, every one a number from 1 on (text reads as 0); numbered:
    // of those, the lines whose first field is one more than that of the line counted
    // before (the first line's is 1), as combination numbers run.
    std::array<std::int64_t, maxFields + 1> withFields{};
    std::array<std::int64_t, maxFields + 1> numbered{};
    // Read by lines, slot n: of the lines of n numbers, those whose first field is the
    // line's place among the lines of numbers (1, 2, 3, ...), as combination numbers are.
    std::array<std::int64_t, maxFields + 1> placed{};
};

class LineShapeTally {
  public:
    // Each field as it is read, with the line it stands on and its value when it is a
    // number; empty fields are not counted.
    void fieldRead(std::int64_t line, std::span<const std::uint8_t> text,
                   const std::optional<std::int32_t>& value) {
        if (text.empty()) {
            return;
        }
        if (line != line_) {
            closeLine();
            line_ = line;
            first_ = value.value_or(0);
        }
        ++fields_;
        allNumbers_ = allNumbers_ && value && *value >= 1;
    }

    // A whole line at once, as the reader by lines sees it: its fields, whether every
    // one of them is a number from 1 on, and the first one's value.
    void lineRead(int fields, bool allNumbers, std::int32_t first) {
        closeLine();
        if (allNumbers) {
            ++numberLines_;
            const int slot = fields < LineShape::maxFields ? fields : LineShape::maxFields;
            shape_.placed[static_cast<std::size_t>(slot)] += first == numberLines_ ? 1 : 0;
        }
        fields_ = fields;
        allNumbers_ = allNumbers;
        first_ = first;
        closeLine();
    }

    const LineShape& finish() {
        closeLine();
        return shape_;
    }

  private:
    void closeLine() {
        if (fields_ == 0) {
            return;
        }
        const int slot = fields_ < LineShape::maxFields ? fields_ : LineShape::maxFields;
        ++shape_.lines;
        if (allNumbers_) {
            ++shape_.withFields[static_cast<std::size_t>(slot)];
            shape_.numbered[static_cast<std::size_t>(slot)] +=
                static_cast<std::int64_t>(first_) == static_cast<std::int64_t>(previousFirst_) + 1
                    ? 1
                    : 0;
            previousFirst_ = first_;
        }
        fields_ = 0;
        allNumbers_ = true;
    }

    LineShape shape_;
    std::int64_t line_ = -1;
    int fields_ = 0;
    std::int32_t first_ = 0;          // the first field of the line being read
    std::int32_t previousFirst_ = 0;  // that of the last line counted
    bool allNumbers_ = true;
    std::int64_t numberLines_ = 0;  // lines of numbers read by lines so far
};

// The likeliest reading of a file whose lines are not records of this game: most of its
// lines hold `numbers` numbers after a combination number (a wheel of another pick
// size), or `numbers` numbers and no combination number.
struct LikelyShape {
    enum class Kind : std::uint8_t { fits, otherPickSize, noCombinationNumbers };
    Kind kind = Kind::fits;
    int numbers = 0;
};

// Fewer numbers than this on a line make no lottery line worth naming.
inline constexpr int fewestLineNumbers = 3;

// The number of fields most lines of numbers hold, when a clear majority of the lines
// holds it; 0 otherwise. Only a clear majority says what the file is.
inline int mostLinesHold(const LineShape& shape) {
    int most = 0;
    for (int n = 1; n <= LineShape::maxFields; ++n) {
        most = shape.withFields[n] > shape.withFields[most] ? n : most;
    }
    if (most == LineShape::maxFields || 2 * shape.withFields[most] <= shape.lines) {
        return 0;
    }
    return most;
}

inline LikelyShape likelyShape(const LineShape& shape, int pickSize) {
    const int most = mostLinesHold(shape);
    if (most == 0) {
        return {};
    }
    const bool numbered = 2 * shape.numbered[most] > shape.withFields[most];
    const int numbers = numbered ? most - 1 : most;
    if ((numbered && numbers == pickSize) || numbers < fewestLineNumbers) {
        return {};
    }
    return {numbered ? LikelyShape::Kind::otherPickSize : LikelyShape::Kind::noCombinationNumbers,
            numbers};
}

// The same read by lines, where lines of pickSize numbers with or without a combination
// number fit: only lines of another size, or numbered lines of pickSize fields (records
// of a game of one number fewer), make another game likely. A line is numbered when its
// first field is its place among the lines of numbers.
inline LikelyShape likelyShapeByLines(const LineShape& shape, int pickSize) {
    const int most = mostLinesHold(shape);
    if (most == 0) {
        return {};
    }
    const bool numbered = 2 * shape.placed[most] > shape.withFields[most];
    if (most == pickSize + 1 || (most == pickSize && !numbered)) {
        return {};
    }
    const int numbers = numbered ? most - 1 : most;
    if (numbers < fewestLineNumbers) {
        return {};
    }
    return {numbered ? LikelyShape::Kind::otherPickSize : LikelyShape::Kind::noCombinationNumbers,
            numbers};
}

}  // namespace sysproof
