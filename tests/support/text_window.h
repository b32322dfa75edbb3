#pragma once

// The main window as text: every control's text and enabled state, kept exactly as the
// real window would show them. The tests run the shared command handling on it as the
// reference a real window, and the texts rendered from a check's record, must match.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/main_window_host.h"

namespace sysproof {

class TextWindow final : public MainWindowHost {
  public:
    struct Control {
        int id = 0;
        std::string text;
        bool enabled = true;
    };

    // Starts as the window is first shown: every control with its layout caption and
    // enabled, except "Test data", which waits for a file. The file chooser answers
    // chosenFile every time it is asked.
    TextWindow(const WindowLayout& layout, std::string chosenFile);

    void setControlText(int controlId, std::string_view text) override;
    void enableControl(int controlId, bool enabled) override;
    void enableWindow(bool enabled) override;
    std::string chooseSystemFile() override;
    void closeMainWindow() override;
    // Kept, not shown: the headless check reports what a read found in its own words.
    void showMessage(const std::string& message) override;
    // Kept as a message; the action is declined.
    bool offerAction(const std::string& message, std::string_view action) override;
    const std::vector<std::string>& messages() const { return messages_; }

    // "" and false for an identifier the window does not have.
    const std::string& text(int controlId) const;
    bool controlEnabled(int controlId) const;
    bool windowEnabled() const { return windowEnabled_; }
    bool closed() const { return closed_; }

    // In ascending identifier order.
    const std::vector<Control>& controls() const { return controls_; }

  private:
    Control* find(int controlId);
    const Control* find(int controlId) const;

    std::vector<Control> controls_;
    std::string chosenFile_;
    std::vector<std::string> messages_;
    bool windowEnabled_ = true;
    bool closed_ = false;
};

inline TextWindow::TextWindow(const WindowLayout& layout, std::string chosenFile)
    : chosenFile_(std::move(chosenFile)) {
    controls_.reserve(layout.controls.size());
    for (const ControlSpec& spec : layout.controls) {
        controls_.push_back(Control{spec.id, std::string(spec.caption), true});
    }
    // The window sorts nothing itself, but lookups below rely on the order.
    std::sort(controls_.begin(), controls_.end(),
              [](const Control& a, const Control& b) { return a.id < b.id; });
    enableControl(control::testData, false);
}

// A destroyed window has no controls left to change, as with the real one.
inline void TextWindow::setControlText(int controlId, std::string_view text) {
    if (Control* control = find(controlId); control != nullptr && !closed_) {
        control->text.assign(text);
    }
}

inline void TextWindow::enableControl(int controlId, bool enabled) {
    if (Control* control = find(controlId); control != nullptr && !closed_) {
        control->enabled = enabled;
    }
}

inline void TextWindow::enableWindow(bool enabled) {
    if (!closed_) {
        windowEnabled_ = enabled;
    }
}

inline std::string TextWindow::chooseSystemFile() {
    return chosenFile_;
}

inline void TextWindow::showMessage(const std::string& message) {
    messages_.push_back(message);
}

inline bool TextWindow::offerAction(const std::string& message, std::string_view) {
    messages_.push_back(message);
    return false;
}

inline void TextWindow::closeMainWindow() {
    closed_ = true;
}

inline const std::string& TextWindow::text(int controlId) const {
    static const std::string none;
    const Control* control = find(controlId);
    return control != nullptr ? control->text : none;
}

inline bool TextWindow::controlEnabled(int controlId) const {
    const Control* control = find(controlId);
    return control != nullptr && control->enabled;
}

inline TextWindow::Control* TextWindow::find(int controlId) {
    return const_cast<Control*>(std::as_const(*this).find(controlId));
}

inline const TextWindow::Control* TextWindow::find(int controlId) const {
    const auto it =
        std::lower_bound(controls_.begin(), controls_.end(), controlId,
                         [](const Control& control, int id) { return control.id < id; });
    return it != controls_.end() && it->id == controlId ? &*it : nullptr;
}

}  // namespace sysproof
