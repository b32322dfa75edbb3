// A name's bytes as words: letters of any script kept, a control or a byte that is no
// UTF-8 shown as an escape, so a terminal, a report, a page or a JSON answer never
// receives them raw and the name is still there to read.

#include "core/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace sysproof {
namespace {

struct NameCase {
    const char* what;
    std::string bytes;
    std::string shown;  // for a terminal or a report
    std::string valid;  // for a page or JSON
};

TEST(ShownName, EscapesControlsAndBytesThatAreNoUtf8) {
    const NameCase cases[] = {
        {"plain", "wheel-6of49.txt", "wheel-6of49.txt", "wheel-6of49.txt"},
        {"letters of other scripts", "Jos\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8E\xB2.txt",
         "Jos\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8E\xB2.txt",
         "Jos\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8E\xB2.txt"},
        {"an escape sequence", "\x1B[7mred.txt", "\\x1B[7mred.txt", "\x1B[7mred.txt"},
        {"a line break and a tab", "a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d", "a\nb\rc\td"},
        {"delete and a nul", std::string("x\x7Fy\0z", 5), "x\\x7Fy\\x00z",
         std::string("x\x7Fy\0z", 5)},
        {"a C1 control (CSI)",
         "a\xC2\x9B"
         "2Jb",
         "a\\u009B2Jb",
         "a\xC2\x9B"
         "2Jb"},
        {"a Latin-1 byte", "bad\xFFname", "bad\\xFFname", "bad\\xFFname"},
        {"a stray continuation byte", "a\x80z", "a\\x80z", "a\\x80z"},
        {"a sequence cut short at the end", "end\xE6\x9D", "end\\xE6\\x9D", "end\\xE6\\x9D"},
        {"a sequence broken by ASCII", "\xE6x", "\\xE6x", "\\xE6x"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         "a\\xC0\\xAFb", "a\\xC0\\xAFb"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF", "\\xE0\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},
        {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a backslash is a letter", "back\\slash.txt", "back\\slash.txt", "back\\slash.txt"},
        {"empty", "", "", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownName(c.bytes), c.shown);
        EXPECT_EQ(validUtf8Text(c.bytes), c.valid);
    }
}

}  // namespace
}  // namespace sysproof
