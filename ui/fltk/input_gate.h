#pragma once

// Keeps the user's input away from one window while it is busy. FLTK delivers keys to the
// focused widget directly and window-close requests to the window's callback, so the gate
// sits in front of all event delivery rather than in the window's own handler.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace sysproof::fltk {

class InputGate {
  public:
    // Installs the gate for the window; only one gate may exist at a time.
    explicit InputGate(const Fl_Window& window);
    ~InputGate();
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // While closed, clicks, keys, wheel turns, drops and close requests aimed at the
    // window are dropped; drawing, focus changes and timers go on.
    void close() { open_ = false; }
    void open() { open_ = true; }
    bool isOpen() const { return open_; }

    // True for the events that carry the user's input.
    static bool isUserInput(int event);

  private:
    static int dispatch(int event, Fl_Window* window);

    const Fl_Window& window_;
    bool open_ = true;
    Fl_Event_Dispatch previous_;
};

}  // namespace sysproof::fltk
