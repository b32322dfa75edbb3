/*
 * Turns the written form of a game into a checked GameShape and a shape back into text. The parser
 * works from left to right: the part before the plus sign first, then the extras, and each value
 * is checked before a later step relies on it. Its result is either the shape or a full sentence
 * for the user, built by the two limit helpers or on the spot. Nothing here keeps state between
 * calls.
 */
#include "core/game_shape.h"

#include "core/whole_number.h"

namespace sysproof {
namespace {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + text.
std::string quoted(std::string_view text) {
    // Parentheses matter: with braces this would be a string of two characters, the first of value
    // 1.
    std::string quote(1, '"');
    quote += text;
    quote += '"';
    return quote;
}

// The limits come from the constants the parser tests, so message and check change together.
std::string mainLimits(std::string_view subject, std::string_view given) {
    return std::string(subject) +
           " takes K/N, K numbers on a line drawn from 1 to N, with K from " +
           std::to_string(gameShapeFewestPicks) + " to " + std::to_string(gameShapeMostPicks) +
           " and N from K+1 to " + std::to_string(gameShapeLargestPool) + ", not " + quoted(given);
}

std::string extraLimits(std::string_view subject, std::string_view given) {
    return std::string(subject) +
           " takes K/N+B for B bonus numbers drawn from the rest of the pool, or K/N+B/M "
           "for B numbers drawn from a second pool of 1 to M, with B from 1 to " +
           std::to_string(gameShapeMostExtras) + " and M up to " +
           std::to_string(gameShapeLargestSecondPool) + ", not " + quoted(given);
}

}  // namespace

// Gives the form parseGameShape reads: 5 of 50 with 2 extras from 12 becomes 5/50+2/12, and
// without a second pool the last part is left out.
std::string gameSpelling(const GameShape& shape) {
    std::string text = std::to_string(shape.pickSize) + "/" + std::to_string(shape.poolSize);
    if (shape.hasExtras()) {
        text += '+';
        text += std::to_string(shape.extraCount);
    }
    if (shape.hasSecondPool()) {
        text += '/';
        text += std::to_string(shape.secondPool);
    }
    return text;
}

std::string gameWords(const GameShape& shape) {
    std::string text = std::to_string(shape.pickSize) + " of " + std::to_string(shape.poolSize);
    if (shape.hasExtras()) {
        text += " + ";
        text += std::to_string(shape.extraCount);
    }
    if (shape.hasSecondPool()) {
        text += " of ";
        text += std::to_string(shape.secondPool);
    }
    return text;
}

std::variant<GameShape, std::string> parseGameShape(std::string_view text,
                                                    std::string_view subject) {
    const std::size_t plus = text.find('+');
    // Without a plus sign this takes the whole text. Cutting here first keeps the slash of a
    // second pool out of the search below.
    const std::string_view main = text.substr(0, plus);
    const std::size_t slash = main.find('/');
    if (slash == std::string_view::npos) {
        return mainLimits(subject, text);
    }
    const auto pick = wholeNumber(main.substr(0, slash));
    const auto pool = wholeNumber(main.substr(slash + 1));
    if (!pick || !pool || *pick < gameShapeFewestPicks || *pick > gameShapeMostPicks ||
        *pool <= *pick || *pool > gameShapeLargestPool) {
        return mainLimits(subject, text);
    }
    GameShape shape;
    shape.pickSize = *pick;
    shape.poolSize = *pool;
    if (plus == std::string_view::npos) {
        return shape;
    }
    const std::string_view extras = text.substr(plus + 1);
    const std::size_t secondSlash = extras.find('/');
    const auto count = wholeNumber(extras.substr(0, secondSlash));
    if (!count || *count < 1 || *count > gameShapeMostExtras) {
        return extraLimits(subject, text);
    }
    shape.extraCount = *count;
    if (secondSlash == std::string_view::npos) {
        // The pool is known to exceed the pick, so the difference is positive. 5/7+2 leaves 2
        // numbers for 2 bonus balls and is refused; 5/8+2 leaves 3 and passes.
        if (shape.poolSize - shape.pickSize <= shape.extraCount) {
            return std::string(subject) + " " + quoted(text) +
                   ": the bonus numbers are drawn from those the main draw leaves, so N must be "
                   "more than K+B (more than " +
                   std::to_string(shape.pickSize + shape.extraCount) + " here)";
        }
        return shape;
    }
    const auto second = wholeNumber(extras.substr(secondSlash + 1));
    if (!second || *second > gameShapeLargestSecondPool) {
        return extraLimits(subject, text);
    }
    // The count is at least 1 by now, so an accepted second pool holds at least 2 numbers: +2/2 is
    // refused, +2/3 passes.
    if (*second <= shape.extraCount) {
        return std::string(subject) + " " + quoted(text) +
               ": the second pool must hold more numbers than the B drawn from it (more than " +
               std::to_string(shape.extraCount) + " here)";
    }
    shape.secondPool = *second;
    return shape;
}

}  // namespace sysproof
