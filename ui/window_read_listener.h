#pragma once

// Turns the reader's four notifications into what the main window shows during a read:
// the window disabled and the result grid cleared at the start, the highest number and
// the line count following the read, the window enabled again at the end.

#include <cstdint>

#include "core/read_listener.h"
#include "ui/window_port.h"

namespace sysproof {

class WindowReadListener final : public ReadListener {
  public:
    // Lines between two writes of the line count while a read goes on. Nothing repaints
    // during a read, so the label only has to be right when the read ends; formatting it
    // for each of millions of lines would cost more than reading them.
    static constexpr std::int32_t lineCountInterval = 1 << 16;

    explicit WindowReadListener(WindowPort& window) : window_(window) {}

    void readStarted() override;
    void highestRaised(std::int32_t highestNumber) override;
    void lineStored(std::int32_t lineCount) override;
    void readEnded() override;

  private:
    void showLineCount(std::int32_t lineCount);

    WindowPort& window_;
    std::int32_t storedLines_ = 0;  // the latest count the reader sent
    std::int32_t shownLines_ = 0;   // the line count label shows; 0 is what the read began with
};

}  // namespace sysproof
