/*
 * Puts a dispatcher in front of FLTK's event delivery that swallows user input for one window
 * while the gate is closed, and passes everything else to the dispatcher found at construction or
 * to FLTK itself.
 */
#include "ui/fltk/input_gate.h"

namespace sysproof::fltk {
namespace {

// FLTK takes a plain function as its dispatcher, so the one gate is found through here.
InputGate* activeGate = nullptr;

}  // namespace

InputGate::InputGate(const Fl_Window& window) : window_(window), previous_(Fl::event_dispatch()) {
    activeGate = this;
    Fl::event_dispatch(&InputGate::dispatch);
}

InputGate::~InputGate() {
    Fl::event_dispatch(previous_);
    activeGate = nullptr;
}

bool InputGate::isUserInput(int event) {
    switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOUSEWHEEL:
        case FL_KEYDOWN:
        case FL_KEYUP:
        case FL_SHORTCUT:
        case FL_CLOSE:
        case FL_PASTE:
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE:
            return true;
        default:
            return false;
    }
}

int InputGate::dispatch(int event, Fl_Window* window) {
    InputGate* gate = activeGate;
    // Matching the window lets events for other windows through. Returning 1 reports the event as
    // handled, so FLTK does not offer it elsewhere.
    if (gate != nullptr && !gate->open_ && window == &gate->window_ && isUserInput(event)) {
        return 1;
    }
    if (gate != nullptr && gate->previous_ != nullptr) {
        return gate->previous_(event, window);
    }
    // Fl::handle would call this dispatcher again without end; handle_ is the delivery behind it.
    return Fl::handle_(event, window);
}

}  // namespace sysproof::fltk
