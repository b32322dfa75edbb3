#include "ui/fltk/main_window_widget.h"

#include <FL/Fl.H>

namespace sysproof::fltk {

MainWindowWidget::MainWindowWidget(const PixelRect& rect, const char* title)
    : Fl_Double_Window(rect.x, rect.y, rect.width, rect.height) {
    copy_label(title);
    // A dialog of fixed size, like the template it comes from.
    size_range(rect.width, rect.height, rect.width, rect.height);
}

int MainWindowWidget::handle(int event) {
    switch (event) {
        case FL_UNFOCUS:
            // Focus moving between controls also passes through here; only when no widget
            // keeps it has the window itself been deactivated.
            if (Fl::focus() == nullptr && lastFocus_ != nullptr && contains(lastFocus_)) {
                savedFocus_ = lastFocus_;
            }
            break;
        case FL_FOCUS:
            if (savedFocus_ != nullptr) {
                Fl_Widget* saved = savedFocus_;
                savedFocus_ = nullptr;
                if (saved->take_focus()) {
                    return 1;
                }
            }
            break;
        default:
            break;
    }
    return Fl_Double_Window::handle(event);
}

}  // namespace sysproof::fltk
