#pragma once

// The message box of the Linux window and of the programs' dialogs: the text wrapped to a
// width that fits a small screen (FLTK's own boxes grow as wide as the longest line, and a
// path or a long sentence pushed their buttons off the screen), with one or more buttons.

#include <string>
#include <string_view>
#include <vector>

class Fl_Window;

namespace sysproof::fltk {

// The widest a box may be at 96 dots per inch: it fits on an 800-pixel screen with room
// to spare. Wider displays scale it with their resolution.
inline constexpr int messageBoxMaxWidth = 640;

struct MessageBoxRequest {
    std::string title;
    std::string text;
    // Left to right; the last is the one Enter presses and the one a closed box (Esc,
    // the window manager's close button) answers with.
    std::vector<std::string> buttons{"OK"};
    // Centred over this window when given, else on the screen.
    Fl_Window* over = nullptr;
    int dotsPerInch = 96;
    // The mark beside the text: "i" for information, "!" for an error, "" for none.
    std::string icon;
};

// Shows the box modally and waits until it is closed: the index of the button pressed.
// The display must be open.
std::size_t runMessageBox(const MessageBoxRequest& request);

// The text as the box draws it: wrapped, and with FLTK's label marks ('@', '&') doubled so
// they show as written.
std::string messageBoxLabel(std::string_view text, double width);

}  // namespace sysproof::fltk
