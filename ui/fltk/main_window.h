#pragma once

// The main window drawn with FLTK: every control of the layout at its mapped rectangle,
// addressed by identifier, with the three buttons decoded into commands.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/control_ids.h"
#include "ui/fltk/dialog_units.h"
#include "ui/fltk/input_gate.h"
#include "ui/fltk/main_window_widget.h"
#include "ui/fltk/window_metrics.h"
#include "ui/fltk/window_pictures.h"
#include "ui/layout.h"
#include "ui/main_window_host.h"

class Fl_RGB_Image;

namespace sysproof::fltk {

class MainWindow final : public MainWindowHost {
  public:
    // The icon sizes the window offers its desktop, in pixels.
    static constexpr std::array<int, 5> iconSizes = {16, 32, 48, 64, 128};

    // Builds the window hidden, with "Test data" disabled. The display must be open and
    // registerWindowFaces must have run.
    MainWindow(const WindowLayout& layout, CommandSink& commands, const WindowMetrics& metrics,
               const WindowPictures& pictures);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // MainWindowHost
    void setControlText(int controlId, std::string_view text) override;
    void enableControl(int controlId, bool enabled) override;
    void enableWindow(bool enabled) override;
    std::string chooseSystemFile() override;
    void closeMainWindow() override;
    void showMessage(const std::string& message) override;
    bool offerAction(const std::string& message, std::string_view action) override;

    // Where messages go instead of a modal box over the window (the tests' recorder); an
    // offered action is then declined.
    using MessageShower = std::function<void(const std::string&)>;
    void divertMessages(MessageShower shower) { divertedMessages_ = std::move(shower); }

    void show();
    bool isOpen() const;
    // Handles events until the window has been closed. afterEvents runs each time the
    // pending events have been handled.
    void runUntilClosed(const std::function<void()>& afterEvents = {});

    // Read-back, for the window's tests and its state dump.
    const WindowMetrics& metrics() const { return metrics_; }
    MainWindowWidget& window() { return *window_; }
    const MainWindowWidget& window() const { return *window_; }
    Fl_Widget* control(int controlId) const;
    // The last text given to the control (its caption until then); "" for unknown ids.
    std::string controlText(int controlId) const;
    bool windowEnabled() const { return gate_->isOpen(); }
    // Counts every change of a text or a state, so observers can tell when to look again.
    unsigned long revision() const { return revision_; }
    const WindowLayout& layout() const { return layout_; }

  private:
    struct Control {
        const ControlSpec* spec = nullptr;
        Fl_Widget* widget = nullptr;  // owned by the window
        std::string text;
    };

    Control* find(int controlId);
    const Control* find(int controlId) const;
    Fl_Widget* createWidget(const ControlSpec& spec, const WindowPictures& pictures);
    void applyIcon(const WindowPictures& pictures);
    static void buttonPressed(Fl_Widget* widget, void* data);
    static void windowCloseRequested(Fl_Widget* widget, void* data);

    const WindowLayout& layout_;
    CommandSink& commands_;
    WindowMetrics metrics_;
    std::unique_ptr<MainWindowWidget> window_;
    std::unique_ptr<InputGate> gate_;
    std::array<Control, control::last - control::first + 1> controls_{};
    unsigned long revision_ = 0;
    MessageShower divertedMessages_;
};

}  // namespace sysproof::fltk
