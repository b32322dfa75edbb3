#pragma once

// The page's fields, read by the programs' own grammars, and each mistake told in the
// words of the field as the page labels it: a player who never saw a command line reads
// "Seconds to search takes a number of seconds above 0", never "--seconds".

#include <string>
#include <variant>

#include "core/game_shape.h"

namespace sysproof::web {

// The game as typed or chosen ("K/N", "K/N+B", "K/N+B/M"): its shape, or the sentence.
std::variant<GameShape, std::string> gameField(const std::string& text);

// The question "T/M" of a game of `pickSize` numbers a line: "" when it is empty or one
// the analysis can judge by its form.
std::string questionFieldProblem(const std::string& text, int pickSize);

// The fix panel's fields, as typed ("" where the programs' default is wanted).
struct WheelFields {
    std::string task;       // "fill", "trim" or "build"
    std::string guarantee;  // "T/M"
    std::string numbers;    // "1-12", "3,7,11"
    std::string seconds;
    std::string seed;
};

// What is wrong with the fields for the game's shape, or "" when the wheel can be sought.
std::string wheelFieldsProblem(const WheelFields& fields, const GameShape& shape);

// A sentence as the page shows it: a capital first and a stop at its end.
std::string asSentence(std::string text);

}  // namespace sysproof::web
