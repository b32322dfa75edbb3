// A game's spelling: K/N, K/N+B with bonus numbers from the same pool, K/N+B/M with a
// second pool, and a sentence for each thing that makes a spelling no game.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/game_shape.h"

namespace sysproof {
namespace {

// Checks parseGameShape from both sides: it returns a variant that holds either the shape or the
// sentence saying why there is none. Good spellings are compared number by number and then written
// back with gameSpelling and gameWords; bad ones must give the exact sentence, once with the
// default subject and once with another.
struct ShapeCase {
    std::string text;
    GameShape shape;
    // A bonus from the same pool adds nothing to a line, so 6/59+1 has 6; a second pool's numbers
    // are written on it, so 5/50+2/12 has 5 + 2 = 7.
    int lineNumbers;
    // M when there is a second pool, else what the main draw leaves, N - K: 49 - 6 = 43 for 6/49,
    // even though it draws no extras.
    int extraPool;
    std::string words;
};

// Several rows sit on a limit: 3/4 has N = K+1, 4/8+3 has N one above K+B, 3/12+1/2 has M one
// above B, and 7/35+3/50 has the largest K, B and M.
TEST(GameShape, ReadsEachSpellingAndSaysItBack) {
    const ShapeCase cases[] = {
        {"6/49", {6, 49, 0, 0}, 6, 43, "6 of 49"},
        {"3/4", {3, 4, 0, 0}, 3, 1, "3 of 4"},
        {"7/90", {7, 90, 0, 0}, 7, 83, "7 of 90"},
        {"6/59+1", {6, 59, 1, 0}, 6, 53, "6 of 59 + 1"},
        {"6/45+2", {6, 45, 2, 0}, 6, 39, "6 of 45 + 2"},
        {"4/8+3", {4, 8, 3, 0}, 4, 4, "4 of 8 + 3"},
        {"5/50+2/12", {5, 50, 2, 12}, 7, 12, "5 of 50 + 2 of 12"},
        {"5/69+1/26", {5, 69, 1, 26}, 6, 26, "5 of 69 + 1 of 26"},
        {"7/35+3/50", {7, 35, 3, 50}, 10, 50, "7 of 35 + 3 of 50"},
        {"3/12+1/2", {3, 12, 1, 2}, 4, 2, "3 of 12 + 1 of 2"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseGameShape(c.text);
        // The streamed text is evaluated only when the check fails, so getting the string cannot
        // throw for a good spelling.
        ASSERT_TRUE(std::holds_alternative<GameShape>(parsed)) << std::get<std::string>(parsed);
        const GameShape& shape = std::get<GameShape>(parsed);
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(shape.lineNumbers(), c.lineNumbers);
        EXPECT_EQ(shape.extraPool(), c.extraPool);
        EXPECT_EQ(gameSpelling(shape), c.text);
        EXPECT_EQ(gameWords(shape), c.words);
    }
}

struct WrongCase {
    std::string text;
    std::string problem;
};

TEST(GameShape, SaysWhatMakesASpellingNoGame) {
    // The sentence for a wrong main part. It comes first: 5/100+2/12 gets it for N = 100, although
    // its extras are fine.
    const auto limits = [](const std::string& text) {
        return "--game takes K/N, K numbers on a line drawn from 1 to N, with K from 3 to 7 "
               "and N from K+1 to 90, not \"" +
               text + "\"";
    };
    // The sentence for a wrong part after the plus sign, once K/N itself reads, as in 5/50+2/51
    // with M above 50.
    const auto extras = [](const std::string& text) {
        return "--game takes K/N+B for B bonus numbers drawn from the rest of the pool, or "
               "K/N+B/M for B numbers drawn from a second pool of 1 to M, with B from 1 to 3 "
               "and M up to 50, not \"" +
               text + "\"";
    };
    const WrongCase cases[] = {
        // The main draw, with or without extras after it.
        {"", limits("")},
        {"49", limits("49")},
        {"6/", limits("6/")},
        {"2/10", limits("2/10")},
        {"8/40", limits("8/40")},
        {"6/6", limits("6/6")},
        {"6/91", limits("6/91")},
        {" 6/49", limits(" 6/49")},
        {"6/49 ", limits("6/49 ")},
        {"-6/49", limits("-6/49")},
        {"5/100+2/12", limits("5/100+2/12")},
        {"5+2/12", limits("5+2/12")},
        // The extras.
        {"6/49+", extras("6/49+")},
        {"6/49+0", extras("6/49+0")},
        {"6/49+4", extras("6/49+4")},
        {"6/49++1", extras("6/49++1")},
        {"6/49+x", extras("6/49+x")},
        {"5/50+2/", extras("5/50+2/")},
        {"5/50+2/51", extras("5/50+2/51")},
        {"5/50+2/12/3", extras("5/50+2/12/3")},
        {"5/50+2/12+1", extras("5/50+2/12+1")},
        {"5/50+/12", extras("5/50+/12")},
        // Pools that leave the extras no choice.
        {"6/7+1",
         "--game \"6/7+1\": the bonus numbers are drawn from those the main draw leaves, so N "
         "must be more than K+B (more than 7 here)"},
        {"5/8+3",
         "--game \"5/8+3\": the bonus numbers are drawn from those the main draw leaves, so N "
         "must be more than K+B (more than 8 here)"},
        {"5/50+2/2",
         "--game \"5/50+2/2\": the second pool must hold more numbers than the B drawn from "
         "it (more than 2 here)"},
        {"5/50+1/0",
         "--game \"5/50+1/0\": the second pool must hold more numbers than the B drawn from "
         "it (more than 1 here)"},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseGameShape(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.problem);
        // The page names the game by its field: the same sentence, of that subject.
        const auto onThePage = parseGameShape(c.text, "The game");
        ASSERT_TRUE(std::holds_alternative<std::string>(onThePage));
        // Cuts the six characters of "--game" and puts the other subject in their place, so each
        // problem in the table has to begin with "--game".
        EXPECT_EQ(std::get<std::string>(onThePage), "The game" + c.problem.substr(6));
    }
}

}  // namespace
}  // namespace sysproof
