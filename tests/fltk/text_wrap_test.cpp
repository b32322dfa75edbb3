// Breaking a message into lines for its box, with a measure of one pixel per character
// (a UTF-8 character counted once), so each case's widths can be read off the text.

#include "ui/fltk/text_wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace sysproof::fltk {
namespace {

double characters(std::string_view text) {
    double count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TEST(WrapToWidth, BreaksAtBlanksAndInsideWordsOnlyWhereTheyAloneAreTooWide) {
    struct Case {
        const char* name;
        std::string text;
        double width;
        std::string wrapped;
    };
    const Case cases[] = {
        {"fits", "one two", 10, "one two"},
        {"exactly the width", "one two", 7, "one two"},
        {"breaks at the blank", "one two three", 8, "one two\nthree"},
        {"its own line feeds stay", "one\ntwo three", 20, "one\ntwo three"},
        {"blank lines stay", "one\n\ntwo", 20, "one\n\ntwo"},
        {"a long path is cut", "cannot read /a/b/c/d/e/f/g.txt: gone", 10,
         "cannot\nread\n/a/b/c/d/e\n/f/g.txt:\ngone"},
        {"a UTF-8 character stays whole", "Analyze a 7/39 wheel…", 6, "Analyz\ne a\n7/39\nwheel…"},
        {"never an empty line from a cut", "abcdefgh", 4, "abcd\nefgh"},
        {"the empty text", "", 10, ""},
        {"runs of blanks where it breaks", "one   two", 4, "one\ntwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapToWidth(c.text, c.width, characters), c.wrapped);
    }
}

// Narrower than a single character: one character a line, and the text is all there.
TEST(WrapToWidth, AWidthBelowOneCharacterStillShowsEveryCharacter) {
    EXPECT_EQ(wrapToWidth("ab€", 0.5, characters), "a\nb\n€");
}

}  // namespace
}  // namespace sysproof::fltk
