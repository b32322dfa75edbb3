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

}  // namespace sysproof
