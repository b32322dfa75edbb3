/*
 * Wraps greedily: the text is split at its line feeds, each line is refilled word by word, and a
 * word too wide for a line is cut between characters. Widths come only from the caller's measure
 * function, so no font is known here.
 */
#include "ui/fltk/text_wrap.h"

#include <vector>

namespace sysproof::fltk {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: in C3 A9, A9 matches and C3, which starts the
// character, does not.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The longest start of word that fits width, at least one whole character.
std::size_t fittingPrefix(std::string_view word, double width, const TextMeasure& measure) {
    std::size_t fits = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && continuesCharacter(word[end])) {
            continue;
        }
        if (measure(word.substr(0, end)) > width) {
            break;
        }
        fits = end;
    }
    if (fits == 0) {
        // Not even one character fits: it goes on a line of its own.
        fits = 1;
        while (fits < word.size() && continuesCharacter(word[fits])) {
            ++fits;
        }
    }
    return fits;
}

// With characters 1 wide and a width of 5, "ab cdefghij k" becomes "ab", "cdefg" and "hij k": the
// rest of a cut word stays in current, so the next word can join it.
void wrapLine(std::string_view line, double width, const TextMeasure& measure, std::string& out) {
    std::string current;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        std::string_view word = line.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;  // runs of blanks collapse where a line breaks anyway
        }
        if (!current.empty()) {
            const std::string joined = current + " " + std::string(word);
            if (measure(joined) <= width) {
                current = joined;
                continue;
            }
            out += current + "\n";
            current.clear();
        }
        while (measure(word) > width) {
            const std::size_t fits = fittingPrefix(word, width, measure);
            // A last character wider than the line stays as the rest; cutting it off too would
            // leave an empty word and a stray line feed.
            if (fits >= word.size()) {
                break;
            }
            out += std::string(word.substr(0, fits)) + "\n";
            word.remove_prefix(fits);
        }
        current = std::string(word);
    }
    out += current;
}

}  // namespace

std::string wrapToWidth(std::string_view text, double width, const TextMeasure& measure) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        wrapLine(line, width, measure, out);
        // Tested after wrapping, so the piece behind the last line feed is handled even when
        // empty, and "a\n" keeps its ending.
        if (end == std::string_view::npos) {
            break;
        }
        out += "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace sysproof::fltk
