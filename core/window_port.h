#pragma once

// The only way the logic reaches the main window: by control identifier. The Win32
// and FLTK windows, the headless text model and test recorders implement it.

#include <string_view>

namespace sysproof {

class WindowPort {
  public:
    virtual ~WindowPort() = default;
    // Replaces the whole text of a control.
    virtual void setControlText(int controlId, std::string_view text) = 0;
    virtual void enableControl(int controlId, bool enabled) = 0;
    // While disabled the window takes no input at all.
    virtual void enableWindow(bool enabled) = 0;
};

enum class PriorityClass { Normal, High };

class ProcessPort {
  public:
    virtual ~ProcessPort() = default;
    // High raises the priority for a pass, but only from the normal level; Normal puts
    // back exactly the level found before the last High.
    virtual void setPriorityClass(PriorityClass priority) = 0;
    // Seconds on a clock that never jumps (no time zone, no daylight saving, no clock
    // setting); only differences of two readings mean anything.
    virtual double steadySeconds() = 0;
};

}  // namespace sysproof
