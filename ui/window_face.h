#pragma once

// The window face of a program. Exactly one back end is linked into each build
// (Win32 on Windows, FLTK on Linux, or none in a headless-only build).

#include <functional>
#include <string>

#include "ui/layout.h"
#include "ui/main_window_host.h"

namespace sysproof {

// False in a build without a window; the program then only offers --check.
bool windowAvailable();

// Shows a message that stops the program before its window exists (the store's memory
// could not be had), in a small box of the platform's own; does nothing where no
// window can be shown. The caller has printed it on stderr already.
void showStartupFailure(const std::string& caption, const std::string& message);

enum class MessageTone { Information, Error };

// Shows a message in a box of the platform's own, with no main window behind it, and
// waits until the user closes it; does nothing where no window can be shown.
void showMessageBox(const std::string& caption, const std::string& message, MessageTone tone);

// The open-file dialog of "read file" ("Find your file", one existing *.txt file,
// starting in the current directory), with no main window behind it. The full path of
// the chosen file; "" when the user cancels or no dialog can be shown.
std::string askForSystemFile();

// Builds the main window from the layout, hidden; calls onCreated with the window's
// host before the window is first shown, so the command handling can attach to it;
// shows it; if initialFile is not empty, reads it as if it had been chosen
// (commands.openFile); runs the window until it is closed and destroyed. Returns the
// window's end code (0).
int runMainWindow(const WindowLayout& layout, CommandSink& commands,
                  const std::function<void(MainWindowHost&)>& onCreated,
                  const std::string& initialFile);

}  // namespace sysproof
