/*
 * Drives a real FLTK window from inside a test. Everything rests on pumping the event loop by
 * hand: a window is shown and pumped until it is drawn, and input sent through xdotool takes
 * effect only once the test pumps again. The chooser robot hangs on the same loop through a
 * timeout, so it can answer a dialog while the code that opened it is still waiting. The pixel
 * helpers read a drawn window back and measure the dark marks in it.
 */
#include "tests/fltk/window_test_support.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace sysproof::fltk::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Searches depth first, testing each child before its own descendants, and returns the first match
// or null. The cast also accepts classes derived from T, so a caller that needs one particular
// button must tell it apart in wanted.
template <class T>
T* findChild(Fl_Group& group, const std::function<bool(T&)>& wanted) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* match = dynamic_cast<T*>(child); match != nullptr && wanted(*match)) {
            return match;
        }
        if (Fl_Group* inner = child->as_group(); inner != nullptr) {
            if (T* found = findChild<T>(*inner, wanted)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// The condition is tested before the clock, so one that already holds returns true without
// handling any event. Each wait lasts at most about 10 ms, which keeps conditions that change
// without an event from being noticed late.
bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        Fl::wait(0.01);
    }
    return true;
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

bool xdotool(const std::string& arguments) {
    // Pending drawing and requests must reach the X server before another process sends input to
    // the window.
    Fl::flush();
    const std::string command = "xdotool " + arguments;
    return std::system(command.c_str()) == 0;
}

// No --sync: it waits for the pointer to move, forever when it is already there. The
// server handles the move and the click in the order they were sent anyway.
bool clickAt(int screenX, int screenY) {
    return xdotool("mousemove " + std::to_string(screenX) + " " + std::to_string(screenY) +
                   " click 1");
}

// Adds the widget's offset to its top window's position, which is right for widgets not nested in
// a subwindow. A window at 100 with a widget at 20 that is 50 wide gives x = 100 + 20 + 25 = 145.
void screenCentre(const Fl_Widget& widget, int& x, int& y) {
    const Fl_Window* top = widget.top_window();
    x = top->x() + widget.x() + widget.w() / 2;
    y = top->y() + widget.y() + widget.h() / 2;
}

ChooserRobot::ChooserRobot(std::string title, std::string path)
    : title_(std::move(title)), path_(std::move(path)) {
    Fl::add_timeout(0.05, &ChooserRobot::poll, this);
}

ChooserRobot::~ChooserRobot() {
    // The timeout holds a bare pointer to this object, so it must be gone before the object is.
    Fl::remove_timeout(&ChooserRobot::poll, this);
}

// Looks for the chooser every 0.05 s and rearms itself only while none is found, so a robot
// answers at most one dialog. What it sees is recorded before it answers, because answering may
// close the window.
void ChooserRobot::poll(void* data) {
    auto* self = static_cast<ChooserRobot*>(data);
    Fl_Window* chooser = nullptr;
    for (Fl_Window* window = Fl::first_window(); window != nullptr;
         window = Fl::next_window(window)) {
        if (window->shown() && window->label() != nullptr && self->title_ == window->label()) {
            chooser = window;
        }
    }
    if (chooser == nullptr) {
        Fl::repeat_timeout(0.05, &ChooserRobot::poll, self);
        return;
    }
    ChooserSighting& seen = self->sighting_;
    seen.seen = true;
    seen.title = chooser->label();
    seen.x = chooser->x();
    seen.y = chooser->y();
    seen.w = chooser->w();
    seen.h = chooser->h();
    // Waits until the server has handled the requests sent so far, so that the queries below see
    // the chooser's current state.
    XSync(fl_display, False);
    Window transientFor = 0;
    if (XGetTransientForHint(fl_display, fl_xid(chooser), &transientFor) != 0) {
        seen.transientFor = transientFor;
    }
    // Without a window manager the root's children are the top-level windows, listed
    // from the bottom of the stack to its top.
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &children,
                   &count) != 0 &&
        children != nullptr) {
        // Walks down from the top of the stack and stops at the first viewable window; unmapped
        // ones above it don't count. The index is i - 1 so that the unsigned counter can end at 0.
        for (unsigned int i = count; i > 0; --i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(fl_display, children[i - 1], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                seen.onTop = children[i - 1] == fl_xid(chooser);
                break;
            }
        }
        XFree(children);
    }
    if (auto* list = findChild<Fl_File_Browser>(*chooser, [](Fl_File_Browser&) { return true; })) {
        seen.filter = list->filter() != nullptr ? list->filter() : "";
    }
    // FLTK's chooser keeps itself in its window's user data.
    if (auto* owner = static_cast<Fl_File_Chooser*>(chooser->user_data())) {
        seen.directory = owner->directory() != nullptr ? owner->directory() : "";
    }
    if (self->path_.empty()) {
        if (auto* cancel = findChild<Fl_Button>(*chooser, [](Fl_Button& b) {
                return b.label() != nullptr && std::strcmp(b.label(), fl_cancel) == 0;
            })) {
            cancel->do_callback();
        }
        return;
    }
    auto* name = findChild<Fl_File_Input>(*chooser, [](Fl_File_Input&) { return true; });
    auto* ok = findChild<Fl_Return_Button>(*chooser, [](Fl_Return_Button&) { return true; });
    if (name != nullptr && ok != nullptr) {
        name->value(self->path_.c_str());
        // Setting the value doesn't run the input's callback, so it is called by hand to let the
        // chooser take in the path before OK is pressed.
        name->do_callback();
        ok->do_callback();
    }
}

// Flushing first draws any pending damage, and make_current() points the read at this window. Each
// pixel takes three bytes, so pixel (x, y) starts at (y * width + x) * 3.
std::vector<unsigned char> readWindowPixels(Fl_Window& window) {
    Fl::flush();
    window.make_current();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(window.w() * window.h() * 3));
    fl_read_image(pixels.data(), 0, 0, window.w(), window.h());
    return pixels;
}

PixelRect inkBox(const std::vector<unsigned char>& pixels, const Fl_Window& window,
                 const PixelRect& rect) {
    // The box starts inside out, so the first dark pixel sets all four sides. For x = 10 and width
    // 5, left starts at 15 and right at 9; if right is still below left at the end, nothing dark
    // was found.
    int left = rect.x + rect.width;
    int top = rect.y + rect.height;
    int right = rect.x - 1;
    int bottom = rect.y - 1;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            if (x < 0 || y < 0 || x >= window.w() || y >= window.h()) {
                continue;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * window.w() + x) * 3;
            const int brightness = pixels[at] + pixels[at + 1] + pixels[at + 2];
            // Dark means that the three channels average below 96, a sum under 288.
            if (brightness < 3 * 96) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left) {
        return PixelRect{};
    }
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace sysproof::fltk::testing

namespace sysproof::fltk::testing {

ShownWindow::ShownWindow(const WindowLayout& layout, const WindowPictures& pictures,
                         CommandSink* commands)
    : metrics(measureWindowMetrics(layout, displayDotsPerInch())),
      host(std::make_unique<MainWindow>(layout, commands != nullptr ? *commands : sink, metrics,
                                        pictures)) {
    host->show();
    Fl_Window& window = host->window();
    // Waits for the first complete drawing, up to pumpUntil's default time limit. The short pump
    // after it handles events that arrive late.
    pumpUntil([&] { return window.visible() != 0 && window.damage() == 0; });
    pumpFor(0.05);
}

ShownWindow::~ShownWindow() {
    // The window goes first, while the sink and metrics it was built with still exist; pumping
    // afterwards lets FLTK and the server finish its removal.
    host.reset();
    pumpFor(0.02);
}

}  // namespace sysproof::fltk::testing
