#pragma once

// Test stand-ins that write every call down, in order, as a short text, so that a test
// can compare the exact sequence a piece of logic produced.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/read_listener.h"
#include "ui/window_port.h"

namespace sysproof::testing_support {

class RecordingWindow : public WindowPort {
  public:
    std::vector<std::string> calls;

    void setControlText(int controlId, std::string_view text) override {
        calls.push_back("text " + std::to_string(controlId) + " [" + std::string(text) + "]");
    }
    void enableControl(int controlId, bool enabled) override {
        calls.push_back("control " + std::to_string(controlId) + (enabled ? " on" : " off"));
    }
    void enableWindow(bool enabled) override {
        calls.push_back(std::string("window ") + (enabled ? "on" : "off"));
    }
};

class RecordingListener : public ReadListener {
  public:
    std::vector<std::string> events;

    void readStarted() override { events.push_back("started"); }
    void highestRaised(std::int32_t highest) override {
        events.push_back("highest " + std::to_string(highest));
    }
    void lineStored(std::int32_t lineCount) override {
        events.push_back("stored " + std::to_string(lineCount));
    }
    void readEnded() override { events.push_back("ended"); }
};

}  // namespace sysproof::testing_support
