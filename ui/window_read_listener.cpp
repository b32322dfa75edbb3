#include "ui/window_read_listener.h"

#include "ui/control_ids.h"
#include "ui/verification_run.h"
#include "ui/window_texts.h"

namespace sysproof {

void WindowReadListener::readStarted() {
    storedLines_ = 0;
    shownLines_ = 0;
    window_.enableWindow(false);
    clearResultGrid(window_);
}

void WindowReadListener::highestRaised(std::int32_t highestNumber) {
    // At most poolSize times in a read, so every raise is shown.
    window_.setControlText(control::highestNumber, shownHighestNumber(highestNumber));
}

void WindowReadListener::lineStored(std::int32_t lineCount) {
    storedLines_ = lineCount;
    if (lineCount == 1 || lineCount % lineCountInterval == 0) {
        showLineCount(lineCount);
    }
}

void WindowReadListener::readEnded() {
    // A read without stored lines leaves the "0" the command showed before it.
    if (storedLines_ != shownLines_) {
        showLineCount(storedLines_);
    }
    window_.enableWindow(true);
}

void WindowReadListener::showLineCount(std::int32_t lineCount) {
    window_.setControlText(control::lineCount, shownLineCount(lineCount));
    shownLines_ = lineCount;
}

}  // namespace sysproof
