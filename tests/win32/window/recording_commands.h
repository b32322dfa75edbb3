#pragma once

// A command sink that only notes what the window hands it, for tests of the window's
// own message handling.

#include <string>
#include <vector>

#include "ui/main_window_host.h"

namespace sysproof::wintest {

class RecordingCommands final : public CommandSink {
  public:
    void command(int controlId) override { commands.push_back(controlId); }
    void openFile(const std::string& path) override { opened.push_back(path); }

    std::vector<int> commands;
    std::vector<std::string> opened;
};

}  // namespace sysproof::wintest
