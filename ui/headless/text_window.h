#pragma once

// The main window as text: every control's text and enabled state, kept exactly as the
// real window would show them. The window tests run the shared command handling on it
// as the reference a real window must match; the headless check needs no window at all.

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace sysproof
