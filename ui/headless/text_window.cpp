/*
 * Keeps the text and enabled state of a window's controls in memory. The setters change that state
 * until closeMainWindow, after which they are ignored while the getters go on answering with the
 * last state. Both sides look controls up through find, a binary search over controls_, so the
 * list must stay sorted by id.
 */
#include "ui/headless/text_window.h"

#include <algorithm>
#include <utility>

#include "ui/control_ids.h"

namespace sysproof {

TextWindow::TextWindow(const WindowLayout& layout, std::string chosenFile)
    : chosenFile_(std::move(chosenFile)) {
    controls_.reserve(layout.controls.size());
    for (const ControlSpec& spec : layout.controls) {
        controls_.push_back(Control{spec.id, std::string(spec.caption), true});
    }
    // The window sorts nothing itself, but lookups below rely on the order.
    std::sort(controls_.begin(), controls_.end(),
              [](const Control& a, const Control& b) { return a.id < b.id; });
    // Must follow the sort, since it looks the control up by binary search.
    enableControl(control::testData, false);
}

// A destroyed window has no controls left to change, as with the real one.
void TextWindow::setControlText(int controlId, std::string_view text) {
    if (Control* control = find(controlId); control != nullptr && !closed_) {
        control->text.assign(text);
    }
}

void TextWindow::enableControl(int controlId, bool enabled) {
    if (Control* control = find(controlId); control != nullptr && !closed_) {
        control->enabled = enabled;
    }
}

void TextWindow::enableWindow(bool enabled) {
    if (!closed_) {
        windowEnabled_ = enabled;
    }
}

std::string TextWindow::chooseSystemFile() {
    return chosenFile_;
}

void TextWindow::showMessage(const std::string& message) {
    messages_.push_back(message);
}

void TextWindow::closeMainWindow() {
    closed_ = true;
}

const std::string& TextWindow::text(int controlId) const {
    // Static, so the reference returned for an unknown identifier stays valid after the call.
    static const std::string none;
    const Control* control = find(controlId);
    return control != nullptr ? control->text : none;
}

bool TextWindow::controlEnabled(int controlId) const {
    const Control* control = find(controlId);
    return control != nullptr && control->enabled;
}

TextWindow::Control* TextWindow::find(int controlId) {
    // The const lookup does the work; casting const away is sound because this overload runs on a
    // non-const window.
    return const_cast<Control*>(std::as_const(*this).find(controlId));
}

const TextWindow::Control* TextWindow::find(int controlId) const {
    const auto it =
        std::lower_bound(controls_.begin(), controls_.end(), controlId,
                         [](const Control& control, int id) { return control.id < id; });
    // With ids 10 and 20, a search for 15 lands on 20, and the equality test turns that into null.
    return it != controls_.end() && it->id == controlId ? &*it : nullptr;
}

}  // namespace sysproof
