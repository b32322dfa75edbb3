/*
 * Turns what a read of a draw history found into English, one clause per skipped line. The shape
 * of the game supplies the expected form and the upper bounds, while the skipped line supplies its
 * position, reason and offending text. Clauses carry no closing full stop, so they can be joined
 * into a longer sentence or stand in a list. Nothing here keeps state between calls.
 */
#include "ui/draw_messages.h"

#include <cstdio>

#include "ui/read_messages.h"

namespace sysproof {
namespace {

// Only exactly 1 takes the singular, so 0 gives "0 numbers".
std::string counted(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The text is bounded by textLength rather than by a terminator; the dots show that the field was
// longer than what was kept.
std::string fieldTextOf(const SkippedLine& line) {
    return std::string(line.text.data(), line.textLength) + (line.truncated ? "..." : "");
}

std::string timesText(int times) {
    return times == 2 ? "twice" : std::to_string(times) + " times";
}

// "a draw is 6 numbers and 1 bonus number, after its draw number or date if it has one"
std::string drawIs(const GameShape& shape) {
    return "a draw is " + drawFormText(shape) + ", after its draw number or date if it has one";
}

}  // namespace

std::string drawFormText(const GameShape& shape) {
    std::string text = counted(shape.pickSize, "number", "numbers");
    if (shape.extraCount == 0) {
        return text;
    }
    // Without a second pool the extras are called bonus numbers and no range is given; with one,
    // its upper bound is spelled out, as in "5 numbers and 2 extra numbers of 1 to 12".
    if (!shape.hasSecondPool()) {
        return text + " and " + counted(shape.extraCount, "bonus number", "bonus numbers");
    }
    return text + " and " + counted(shape.extraCount, "extra number", "extra numbers") +
           " of 1 to " + std::to_string(shape.secondPool);
}

std::string skippedDrawText(const SkippedLine& line, const GameShape& shape) {
    const std::string start = "line " + std::to_string(line.line);
    const std::string what = line.extra ? "the extra number " : "";
    switch (line.reason) {
        case SkipReason::header:
            return start + " is a header";
        case SkipReason::fieldCount:
        case SkipReason::otherGameLine:
            return start + " holds " + counted(line.fields, "field", "fields") + ": " +
                   drawIs(shape);
        // Here fields is worded as a count of numbers, and the date is mentioned apart from it.
        case SkipReason::tooFewNumbers:
            return start + " holds a date and " + counted(line.fields, "number", "numbers") +
                   ": a draw is " + drawFormText(shape);
        case SkipReason::notDrawLabel:
            return start + ": \"" + fieldTextOf(line) + "\" is neither a draw number nor a date";
        case SkipReason::impossibleDate:
            return start + ": " + fieldTextOf(line) + " is no day of the calendar";
        case SkipReason::emptyField:
            return start + ": field " + std::to_string(line.field) + " is empty";
        case SkipReason::notNumber:
            return start + ": \"" + fieldTextOf(line) + "\" is not a whole number";
        case SkipReason::belowOne:
            return start + ": " + what + fieldTextOf(line) + " is below 1";
        case SkipReason::abovePool:
            return start + ": " + what + fieldTextOf(line) + " is above " +
                   std::to_string(line.extra ? shape.secondPool : shape.poolSize);
        // Printed from the parsed value, not from the field's text as the range cases do.
        case SkipReason::repeat:
            return start + ": " + what + std::to_string(line.value) + " appears " +
                   timesText(line.times);
    }
    // Reached only by a reason without a case above; the line is then still named.
    return start;
}

std::vector<std::string> skippedDrawTexts(const SkippedLines& skipped, const GameShape& shape) {
    std::vector<std::string> texts;
    for (const SkippedLine& line : skipped.namedLines()) {
        texts.push_back(skippedDrawText(line, shape));
    }
    addMoreSkippedLines(skipped, texts);
    return texts;
}

std::string skippedDrawsMessage(const SkippedLines& skipped, const GameShape& shape) {
    return skippedLinesSentence(skipped.count, skippedDrawTexts(skipped, shape));
}

std::string noDrawSentence(std::string_view shownPath, std::string_view gameLabel,
                           const GameShape& shape, const SkippedLines& skipped) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal put in front
    // of a temporary string.
    std::string sentence = "\"";
    sentence += shownPath;
    sentence += "\" holds no draw of the ";
    sentence += gameLabel;
    sentence += " game (";
    sentence += drawIs(shape);
    sentence += ")";
    // first[0] is read only when a line was named, and that one reason stands for all the skipped
    // lines.
    if (skipped.named > 0) {
        sentence += "; " + skippedDrawText(skipped.first[0], shape);
    }
    return sentence + ".";
}

std::string drawLabelText(const DrawLabel& label) {
    switch (label.kind) {
        case DrawLabel::Kind::number:
            return "draw " + std::to_string(label.number);
        case DrawLabel::Kind::date: {
            // A date such as "2024-05-17" takes 10 characters and a terminator; snprintf cuts
            // anything longer than 15 instead of overrunning.
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", label.date.year, label.date.month,
                          label.date.day);
            return text;
        }
        case DrawLabel::Kind::none:
            break;
    }
    return "";
}

}  // namespace sysproof
