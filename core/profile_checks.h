/*
 * Matches a profile's texts and numbers against each other while the compiler runs, so a mismatch
 * stops the build. checkProfile is the entry point: it asserts the numeric relations, then calls
 * textsSpellTheGame, which rebuilds each expected phrase from the profile's own numbers. A
 * TextCursor does the matching as one chain of calls, its position and its success flag carried
 * from step to step. Example lines go to isExampleLine, which parses them field by field instead.
 */
#pragma once

// Compile-time proof that each profile is consistent: the numbers agree with one
// another and every window text spells out the numbers it talks about.

#include <string_view>

#include "core/binomial.h"

namespace sysproof::profile_checks {

// Walks a text left to right, matching literal pieces and decimal numbers.
class TextCursor {
  public:
    constexpr explicit TextCursor(std::string_view text) : text_(text) {}

    constexpr TextCursor& literal(std::string_view piece) {
        // A failure sticks, since ok_ is and-ed into each later step. The length test must come
        // before substr, which throws when the position lies past the end of the text.
        ok_ =
            ok_ && pos_ + piece.size() <= text_.size() && text_.substr(pos_, piece.size()) == piece;
        pos_ += piece.size();
        return *this;
    }

    constexpr TextCursor& number(int value) {
        char digits[12] = {};
        int count = 0;
        // Digits come out lowest first and are matched in reverse: 39 is stored as 9, 3 and
        // compared as 3, 9. The do-while gives 0 its one digit. The value must not be negative.
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (count > 0) {
            ok_ = ok_ && pos_ < text_.size() && text_[pos_] == digits[--count];
            ++pos_;
        }
        return *this;
    }

    // Skips to just after the next occurrence of piece.
    constexpr TextCursor& after(std::string_view piece) {
        const std::size_t found = ok_ ? text_.find(piece, pos_) : std::string_view::npos;
        ok_ = ok_ && found != std::string_view::npos;
        pos_ = ok_ ? found + piece.size() : text_.size() + 1;
        return *this;
    }

    constexpr bool ok() const { return ok_; }
    constexpr bool atEnd() const { return ok_ && pos_ == text_.size(); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// A combination number, then pickSize strictly ascending numbers in 1..poolSize.
constexpr bool isExampleLine(std::string_view line, int pickSize, int poolSize) {
    int field = 0;
    // Starting at 0 makes the ascending test also refuse 0 as a first number.
    int previous = 0;
    std::size_t pos = 0;
    while (true) {
        int value = 0;
        bool digit = false;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
            value = value * 10 + (line[pos] - '0');
            digit = true;
            ++pos;
        }
        // A field without digits fails, which covers an empty line, a doubled comma and a comma at
        // the end.
        if (!digit) {
            return false;
        }
        // Field 0 is the combination number, so neither the order nor the pool limits it.
        if (field > 0) {
            if (value <= previous || value > poolSize) {
                return false;
            }
            previous = value;
        }
        ++field;
        if (pos == line.size()) {
            break;
        }
        if (line[pos] != ',') {
            return false;
        }
        ++pos;
    }
    return field == pickSize + 1;
}

template <class P>
constexpr bool textsSpellTheGame() {
    bool ok = TextCursor(P::gameLabel).number(P::pickSize).literal("/").number(P::poolSize).atEnd();
    // One more than pickSize, because the combination number is entered too: a pick of 7 needs
    // "must enter 8 comma". Ending in ok() rather than atEnd() lets more text follow.
    ok = ok && TextCursor(P::formatHelpText)
                   .after("must enter ")
                   .number(P::pickSize + 1)
                   .literal(" comma")
                   .ok();
    ok = ok && TextCursor(P::passPlanText)
                   .after("test it for ")
                   .number(P::passSizes[0])
                   .literal(",")
                   .number(P::passSizes[1])
                   .literal(" and ")
                   .number(P::passSizes[2])
                   .literal(" good numbers")
                   .ok();
    ok = ok && TextCursor(P::limitationText)
                   .after("limitation, ")
                   .number(P::pickSize)
                   .literal(" numbers in combination from total ")
                   .number(P::poolSize)
                   .literal(" numbers. ")
                   .atEnd();
    // Entry i of the titles and labels must keep the order of passSizes and winLevels: for a pick
    // of 7, the first title is "7 good numbers test" and the first label "win 6".
    for (int i = 0; i < 3; ++i) {
        ok = ok && TextCursor(P::passTitles[i])
                       .number(P::passSizes[i])
                       .literal(" good numbers test")
                       .atEnd();
        ok = ok && TextCursor(P::winLabels[i]).literal("win ").number(P::winLevels[i]).atEnd();
        ok = ok && isExampleLine(P::exampleLines[i], P::pickSize, P::poolSize);
    }
    return ok;
}

template <class P>
constexpr bool checkProfile() {
    // The lower bound of 3 keeps the last win level, pickSize - 3, from going negative.
    static_assert(P::pickSize >= 3 && P::pickSize <= 7, "result records hold at most 7 numbers");
    static_assert(P::poolSize <= 64, "a line must fit one 64-bit mask");
    static_assert(P::storeCapacity == binomial(P::poolSize, P::pickSize),
                  "the store holds every different line once");
    static_assert(P::passSizes[0] == P::pickSize && P::passSizes[1] == P::pickSize - 1 &&
                      P::passSizes[2] == P::pickSize - 2,
                  "passes run pickSize, pickSize-1, pickSize-2");
    static_assert(P::winLevels[0] == P::pickSize - 1 && P::winLevels[1] == P::pickSize - 2 &&
                      P::winLevels[2] == P::pickSize - 3,
                  "win rows show the three levels below pickSize");
    static_assert(P::winLevels[2] == P::prizeFloor, "the lowest win row is the prize floor");
    static_assert(P::worstSentinel > P::storeCapacity, "no count can reach the sentinel");
    static_assert(textsSpellTheGame<P>(), "window texts must spell the game's numbers");
    return true;
}

}  // namespace sysproof::profile_checks
