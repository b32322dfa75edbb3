#pragma once

// A plain-text picture of the running window for tests that drive the real program from
// outside: where each control is on the screen, whether it is enabled and what it shows.
// Programs built with tests write it when SYSPROOF_WINDOW_DUMP names a file; other builds
// do not have the hook.

#include <string>

namespace sysproof::fltk {

class MainWindow;

// One line for the window, then one per control in identifier order:
//   window <enabled> <x> <y> <w> <h> <title>
//   <id> <enabled> <x> <y> <w> <h> <text>
// fields separated by single tabs, x and y on the screen; backslashes, tabs and line
// breaks in texts are written as \\, \t and \n.
std::string describeWindow(const MainWindow& window);

// Rewrites the file whenever the window has changed since the last write; the file is
// replaced whole, so a reader never sees half of it.
class WindowDumpFile {
  public:
    explicit WindowDumpFile(std::string path) : path_(std::move(path)) {}
    void update(const MainWindow& window);

  private:
    std::string path_;
    unsigned long writtenRevision_ = 0;
    bool written_ = false;
};

}  // namespace sysproof::fltk
