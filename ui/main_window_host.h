#pragma once

// The contract between the shared command handling and a window back end (Win32,
// FLTK, the headless text model, test recorders).

#include <string>
#include <string_view>

#include "ui/window_port.h"

namespace sysproof {

// What a window back end offers the command handling besides label texts.
class MainWindowHost : public WindowPort {
  public:
    // The platform's open-file dialog: "Find your file", "*.txt", starting in the
    // process's current directory. The full path, or "" when cancelled or failed.
    virtual std::string chooseSystemFile() = 0;
    // Closes and destroys the main window; the program ends after it.
    virtual void closeMainWindow() = 0;
    // A message box over the main window with an OK button; returns when it is closed.
    virtual void showMessage(const std::string& message) = 0;
    // A message box over the main window with a button captioned action beside OK;
    // returns when it is closed: true when the user pressed action, false for OK or a
    // box closed otherwise.
    virtual bool offerAction(const std::string& message, std::string_view action) = 0;
};

// The three buttons, decoded by a back end from its own events.
class CommandSink {
  public:
    virtual ~CommandSink() = default;
    // A command by control identifier, tested in the order "The End", "read file",
    // "Test data"; any other identifier is ignored.
    virtual void command(int controlId) = 0;
    // Reads a file named on the command line as if it had been chosen in the dialog.
    virtual void openFile(const std::string& path) = 0;
};

}  // namespace sysproof
