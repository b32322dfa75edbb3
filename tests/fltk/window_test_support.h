#pragma once

// Shared pieces of the tests that build the real window on an X display (run under
// scripts/run-under-xvfb): the display set-up, an event pump, a command recorder, real
// input through xdotool and a robot that answers FLTK's file chooser.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <string>
#include <vector>

#include "ui/fltk/dialog_units.h"
#include "ui/main_window_host.h"

namespace sysproof::fltk::testing {

// Handles events until done() holds or the time is up; true when done() held.
bool pumpUntil(const std::function<bool()>& done, double seconds = 5.0);
// Handles whatever events arrive within the given time.
void pumpFor(double seconds);

// Runs xdotool with the arguments and waits for it; true when it succeeded.
bool xdotool(const std::string& arguments);
// A real click of the first mouse button at a point of the screen.
bool clickAt(int screenX, int screenY);
// The centre of a widget on the screen.
void screenCentre(const Fl_Widget& widget, int& x, int& y);

// Records the commands a window decodes, optionally acting on each one.
class RecordingSink : public CommandSink {
  public:
    void command(int controlId) override {
        commands.push_back(controlId);
        if (onCommand) {
            onCommand(controlId);
        }
    }
    void openFile(const std::string& path) override { openedFiles.push_back(path); }

    std::vector<int> commands;
    std::vector<std::string> openedFiles;
    std::function<void(int)> onCommand;
};

// What the robot saw of a chooser it answered.
struct ChooserSighting {
    bool seen = false;
    std::string title;
    std::string filter;
    std::string directory;
    // The chooser's window on the screen, the window it is a transient of (0 for none),
    // and whether it lies above every other top-level window of the display.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    unsigned long transientFor = 0;
    bool onTop = false;
};

// Waits in the background for FLTK's file chooser titled title and answers it: with
// Cancel when path is empty, otherwise by typing path and pressing OK.
class ChooserRobot {
  public:
    ChooserRobot(std::string title, std::string path);
    ~ChooserRobot();
    ChooserRobot(const ChooserRobot&) = delete;
    ChooserRobot& operator=(const ChooserRobot&) = delete;
    const ChooserSighting& sighting() const { return sighting_; }

  private:
    static void poll(void* data);
    std::string title_;
    std::string path_;
    ChooserSighting sighting_;
};

// The window's pixels as RGB, top row first.
std::vector<unsigned char> readWindowPixels(Fl_Window& window);
// Bounding box of the pixels inside rect (window coordinates) that are much darker than
// the window's background; empty when there are none.
PixelRect inkBox(const std::vector<unsigned char>& pixels, const Fl_Window& window,
                 const PixelRect& rect);

}  // namespace sysproof::fltk::testing

#include <memory>

#include "ui/fltk/main_window.h"
#include "ui/fltk/window_metrics.h"

namespace sysproof::fltk::testing {

// A real main window for a layout, shown and drawn. Its commands go to commands, or to
// the recorder when there is none.
struct ShownWindow {
    explicit ShownWindow(const WindowLayout& layout, const WindowPictures& pictures = {},
                         CommandSink* commands = nullptr);
    ~ShownWindow();

    RecordingSink sink;
    WindowMetrics metrics;
    std::unique_ptr<MainWindow> host;
};

}  // namespace sysproof::fltk::testing
