#pragma once

// The top-level FLTK window. Besides holding the controls it keeps the keyboard focus
// across deactivation: the control that had the focus when the whole window lost it gets
// it back when the window is activated again.

#include <FL/Fl_Double_Window.H>

#include "ui/fltk/dialog_units.h"

namespace sysproof::fltk {

class MainWindowWidget : public Fl_Double_Window {
  public:
    MainWindowWidget(const PixelRect& rect, const char* title);

    // Called by the push buttons whenever one of them takes the focus.
    void noteFocus(Fl_Widget* widget) { lastFocus_ = widget; }
    // The control that will get the focus back on the next activation, if any.
    Fl_Widget* savedFocus() const { return savedFocus_; }

    int handle(int event) override;

  private:
    Fl_Widget* lastFocus_ = nullptr;
    Fl_Widget* savedFocus_ = nullptr;
};

}  // namespace sysproof::fltk
