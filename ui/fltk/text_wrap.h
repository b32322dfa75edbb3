#pragma once

// Breaks a message into lines no wider than a width, as a message box shows it: at the
// blanks between words, and inside a word (a long path) only where it alone is too wide.

#include <functional>
#include <string>
#include <string_view>

namespace sysproof::fltk {

// The width of a piece of text in pixels, in the font it will be drawn in.
using TextMeasure = std::function<double(std::string_view)>;

// The text with a line feed wherever a line would grow wider than width; the line feeds
// it holds stay, so do blank lines. Never breaks inside a UTF-8 character.
std::string wrapToWidth(std::string_view text, double width, const TextMeasure& measure);

}  // namespace sysproof::fltk
