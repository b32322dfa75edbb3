/*
 * Turns typed text into either values the programs can run with or one finished sentence for the
 * player. The programs' own parsers decide what is valid, and only the refusal is worded here, so
 * a change of grammar belongs in them. Both problem checks return "" for a sound field. The wheel
 * check needs a shape that gameField has already read, and it stops at the first mistake it meets.
 */
#include "web/page_fields.h"

#include <cstdint>
#include <vector>

#include "cli/option_values.h"
#include "cli/wheel_arguments.h"

namespace sysproof::web {

namespace {

// Largest M of a guarantee the page passes on: the search's own limits answer beyond.
constexpr int mostDrawnOfAGuarantee = 1000;

std::string notGiven(const std::string& value) {
    return ", not " + quotedWord(value);
}

}  // namespace

// Only a plain a to z is raised, so a text opening with a digit or a dash keeps its first
// character. An empty text stays empty, and a second call changes nothing: "no such game" becomes
// "No such game." and stays so.
std::string asSentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

std::variant<GameShape, std::string> gameField(const std::string& text) {
    auto parsed = parseGameShape(text, "The game");
    // The pointer reaches into parsed itself, so the sentence is reworded in place and one return
    // serves both outcomes.
    if (std::string* problem = std::get_if<std::string>(&parsed)) {
        *problem = asSentence(std::move(*problem));
    }
    return parsed;
}

std::string questionFieldProblem(const std::string& text, int pickSize) {
    // The pick size is the largest M accepted: with 6 numbers a line, 3/6 passes and 3/7 gets the
    // sentence.
    if (text.empty() || parseHitsIfDrawn(text, pickSize)) {
        return "";
    }
    return "The question takes T/M, at least T numbers on one line whenever M drawn numbers are "
           "among the wheel's, with T no more than M and M no more than " +
           std::to_string(pickSize) + notGiven(text) + ".";
}

std::string wheelFieldsProblem(const WheelFields& fields, const GameShape& shape) {
    if (shape.hasSecondPool()) {
        return "Fill, trim and build make lines of main numbers alone, and a line of " +
               gameWords(shape) +
               " holds its extras too: they work on games without a second pool, for now.";
    }
    if (fields.guarantee.empty()) {
        return "Give the guarantee as T/M, at least T numbers on one line whenever M are drawn: "
               "3/6, for one.";
    }
    if (!parseHitsIfDrawn(fields.guarantee, mostDrawnOfAGuarantee)) {
        return "The guarantee takes T/M, at least T numbers on one line whenever M are drawn, "
               "with 1 <= T <= M" +
               notGiven(fields.guarantee) + ".";
    }
    // Fill and trim may leave the numbers empty; build has no lines to take them from.
    if (fields.numbers.empty() && fields.task == "build") {
        return "Build needs the numbers to build over, such as 1-" +
               std::to_string(shape.poolSize) + ".";
    }
    if (!fields.numbers.empty()) {
        const std::vector<std::int32_t> numbers = parseNumberList(fields.numbers);
        // The field is not empty here, so an empty list means the text could not be read.
        if (numbers.empty()) {
            return "The numbers take a list such as 1-49 or 3,7,11" + notGiven(fields.numbers) +
                   ".";
        }
        // The last entry stands for the highest, which relies on the parser returning the numbers
        // in ascending order. For a pool of 49, 1-50 ends in 50 and is refused.
        if (numbers.back() > shape.poolSize) {
            return "The numbers name " + std::to_string(numbers.back()) + ", but those of " +
                   gameWords(shape) + " go up to " + std::to_string(shape.poolSize) + ".";
        }
    }
    if (!fields.seconds.empty() && !parseSeconds(fields.seconds)) {
        return "Seconds to search takes a number of seconds above 0" + notGiven(fields.seconds) +
               ".";
    }
    if (!fields.seed.empty() && !parseSeed(fields.seed)) {
        return "The seed takes a whole number" + notGiven(fields.seed) + ".";
    }
    return "";
}

}  // namespace sysproof::web
