#pragma once

// The open-file request of "read file": FLTK's native chooser (GTK's where it is
// installed, FLTK's own otherwise), asking for one existing file.

#include <cstddef>
#include <string>

class Fl_Window;

namespace sysproof::fltk {

struct FileRequest {
    std::string title;
    std::string filter;     // FLTK filter text: shown as is, matched as a pattern
    std::string directory;  // where the chooser starts
};

inline constexpr const char* systemFileTitle = "Find your file";
inline constexpr const char* systemFileFilter = "*.txt";
// The Windows dialog's path buffer; a longer path counts as a failed dialog there.
inline constexpr std::size_t systemFilePathCapacity = 32768;

// The request of the read-file command, starting in the process's current directory as
// it is at this moment, so every request starts in the same folder.
FileRequest systemFileRequest();

// Shows the chooser and waits for it. The full path of the chosen file; "" when the
// user cancels, the chooser fails, the path does not name an existing regular file or
// does not fit the path buffer. The current directory and the locale are as before.
// With an owner, the chooser is made a transient of it, centred over it and raised, as
// the Windows dialog is: without a window manager a new window may otherwise open
// under the one that asked for it.
std::string askForExistingFile(const FileRequest& request, Fl_Window* owner = nullptr);

// Pure part of the above: whether a chooser's answer is one the command can read.
bool acceptableChoice(const std::string& path);

}  // namespace sysproof::fltk
