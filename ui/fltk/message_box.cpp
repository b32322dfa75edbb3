/*
 * Builds a modal box from measured text and runs its own event loop until the box is hidden. The
 * sizes are given for 96 dots per inch and scaled first, then captions and text are measured,
 * because the window's size and each position follow from those widths. The callbacks share one
 * state on the stack: they store the answer and hide the window, which ends the loop and lets that
 * answer be returned.
 */
#include "ui/fltk/message_box.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>

#include "ui/fltk/text_wrap.h"

namespace sysproof::fltk {
namespace {

constexpr Fl_Font messageFont = FL_HELVETICA;
constexpr int messageSizeAt96 = 14;
constexpr int marginAt96 = 16;
constexpr int buttonHeightAt96 = 28;
constexpr int buttonGapAt96 = 10;

// Adding half of 96 rounds to the nearest pixel for positive sizes: 14 at 120 dots per inch gives
// (1680 + 48) / 96 = 18, where plain division would give 17.
int scaled(int pixelsAt96, int dotsPerInch) {
    return (pixelsAt96 * dotsPerInch + 48) / 96;
}

std::string doubledMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '@' || c == '&') {
            out += c;
        }
    }
    return out;
}

// Must outlive the window, whose callbacks hold pointers to it; runMessageBox therefore declares
// it first.
struct BoxState {
    std::size_t pressed = 0;
    std::size_t closedAnswer = 0;
    Fl_Window* window = nullptr;
};

// An FLTK callback receives a single pointer, so each button gets a slot that joins its index to
// the shared state.
struct ButtonSlot {
    BoxState* state;
    std::size_t index;
};

}  // namespace

std::string messageBoxLabel(std::string_view text, double width) {
    // The caller has set the font the text is measured in.
    const std::string wrapped = wrapToWidth(text, width, [](std::string_view piece) {
        return fl_width(piece.data(), static_cast<int>(piece.size()));
    });
    // Doubling comes after wrapping, so each mark is measured once, as it is drawn; "a@b" becomes
    // "a@@b" only in the label.
    return doubledMarks(wrapped);
}

std::size_t runMessageBox(const MessageBoxRequest& request) {
    const int dpi = request.dotsPerInch > 0 ? request.dotsPerInch : 96;
    const int margin = scaled(marginAt96, dpi);
    const int fontSize = scaled(messageSizeAt96, dpi);
    const int buttonHeight = scaled(buttonHeightAt96, dpi);
    const int gap = scaled(buttonGapAt96, dpi);
    const int maxWidth = scaled(messageBoxMaxWidth, dpi);

    // fl_width, fl_measure and messageBoxLabel all measure in FLTK's current font, so it has to be
    // set before any of them runs.
    fl_font(messageFont, fontSize);
    std::vector<int> buttonWidths;
    int buttonsWidth = 0;
    for (const std::string& caption : request.buttons) {
        const int width =
            std::max(scaled(80, dpi), static_cast<int>(fl_width(caption.c_str())) + 2 * margin);
        buttonWidths.push_back(width);
        buttonsWidth += width + (buttonWidths.size() > 1 ? gap : 0);
    }
    const int iconSize = request.icon.empty() ? 0 : scaled(40, dpi);
    const int textLeft = margin + (iconSize > 0 ? iconSize + margin : 0);
    // At 96 dots per inch with an icon, textLeft is 16 + 40 + 16 = 72, which leaves 640 - 72 - 16
    // = 552 pixels for a line.
    const std::string label = messageBoxLabel(request.text, maxWidth - textLeft - margin);
    int textWidth = 0;
    int textHeight = 0;
    fl_measure(label.c_str(), textWidth, textHeight, 1);
    textWidth = std::min(textWidth, maxWidth - textLeft - margin);
    textHeight = std::max(textHeight, iconSize);
    // The wider of text and button row decides, up to the maximum. Without an icon, a 200-pixel
    // text and one 80-pixel button give max(216, 96) + 16 = 232, and the button starts at 232 - 16
    // - 80 = 136.
    const int width =
        std::min(maxWidth, std::max(textLeft + textWidth, buttonsWidth + margin) + margin);
    const int height = margin + textHeight + margin + buttonHeight + margin;

    BoxState state;
    // The test for an empty list keeps size() - 1 from wrapping around; a box without buttons
    // answers 0.
    state.closedAnswer = request.buttons.empty() ? 0 : request.buttons.size() - 1;
    state.pressed = state.closedAnswer;
    Fl_Window window(width, height, request.title.c_str());
    state.window = &window;
    std::unique_ptr<Fl_Box> icon;
    if (iconSize > 0) {
        // As FLTK's own boxes mark theirs: a letter in a framed square.
        icon =
            std::make_unique<Fl_Box>(FL_THIN_UP_BOX, margin, margin, iconSize, iconSize, nullptr);
        icon->copy_label(request.icon.c_str());
        icon->labelfont(FL_TIMES_BOLD);
        icon->labelsize(scaled(30, dpi));
        icon->color(FL_WHITE);
        icon->labelcolor(request.icon == "!" ? FL_RED : FL_BLUE);
    }
    Fl_Box text(textLeft, margin, width - textLeft - margin, textHeight);
    text.copy_label(label.c_str());
    text.labelfont(messageFont);
    text.labelsize(fontSize);
    text.align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_LEFT);

    // Sized once before the loop, since the callbacks keep addresses of its elements and growing
    // the vector would move them.
    std::vector<ButtonSlot> slots(request.buttons.size());
    int x = width - margin - buttonsWidth;
    const int y = height - margin - buttonHeight;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const bool isDefault = i + 1 == request.buttons.size();
        Fl_Button* button = isDefault ? new Fl_Return_Button(x, y, buttonWidths[i], buttonHeight)
                                      : new Fl_Button(x, y, buttonWidths[i], buttonHeight);
        button->copy_label(request.buttons[i].c_str());
        button->labelsize(fontSize);
        slots[i] = ButtonSlot{&state, i};
        button->callback(
            [](Fl_Widget*, void* data) {
                auto* slot = static_cast<ButtonSlot*>(data);
                slot->state->pressed = slot->index;
                slot->state->window->hide();
            },
            &slots[i]);
        if (isDefault) {
            button->take_focus();
        }
        x += buttonWidths[i] + gap;
    }
    // Widgets created since the window's constructor became its children, and the window deletes
    // the buttons made with new; end() stops later widgets from joining it.
    window.end();
    // Esc and the window manager's close button both call the window's callback.
    window.callback(
        [](Fl_Widget*, void* data) {
            auto* box = static_cast<BoxState*>(data);
            box->pressed = box->closedAnswer;
            box->window->hide();
        },
        &state);

    int left = (Fl::w() - width) / 2;
    int top = (Fl::h() - height) / 2;
    if (request.over != nullptr && request.over->shown()) {
        left = request.over->x() + (request.over->w() - width) / 2;
        top = request.over->y() + (request.over->h() - height) / 2;
    }
    // Wholly on the screen, its buttons too, whatever the window behind it does.
    left = std::max(0, std::min(left, Fl::w() - width));
    top = std::max(0, std::min(top, Fl::h() - height));
    window.position(left, top);
    window.set_modal();
    window.show();
    // Both callbacks run inside Fl::wait(), so the hidden window is noticed as soon as that call
    // returns.
    while (window.shown()) {
        Fl::wait();
    }
    return state.pressed;
}

}  // namespace sysproof::fltk
