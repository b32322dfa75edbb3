// The face of a build without any window toolkit: only the headless check works.

#include "ui/window_face.h"

namespace sysproof {

bool windowAvailable() {
    return false;
}

void showStartupFailure(const std::string&, const std::string&) {}

void showMessageBox(const std::string&, const std::string&, MessageTone) {}

std::string askForSystemFile() {
    return "";
}

int runMainWindow(const WindowLayout&, CommandSink&, const std::function<void(MainWindowHost&)>&,
                  const std::string&) {
    return 0;
}

}  // namespace sysproof
