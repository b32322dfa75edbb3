#pragma once

// The three buttons of the main window, carried out the same way by every window back
// end: "read file", "Test data" and "The End". A back end decodes its own events into
// command() calls and offers the window through a MainWindowHost; everything else
// happens here, synchronously, on the caller's thread.

#include <string>

#include "core/read_listener.h"
#include "session/check_session.h"
#include "ui/control_ids.h"
#include "ui/estimate_label.h"
#include "ui/main_window_host.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "ui/verification_run.h"
#include "ui/window_read_listener.h"
#include "ui/window_texts.h"

namespace sysproof {

// Writes the analysis page of the wheel the window has just read, whose lines the store
// of the window's session still holds, and opens it in the browser; tells what went
// wrong itself.
class WheelAnalysisOpener {
  public:
    virtual ~WheelAnalysisOpener() = default;
    // path: the file as the window shows it; read: what its read found.
    virtual void openAnalysis(const std::string& path, const CheckRecord& read) = 0;
};

class MainController final : public CommandSink {
  public:
    // Everything is owned by the caller and outlives the controller. Without an analyzer
    // the window only tells how to analyze a wheel of the player's own numbers.
    MainController(CheckSession& session, PassListener* observer = nullptr,
                   WheelAnalysisOpener* analyzer = nullptr)
        : session_(session), observer_(observer), analyzer_(analyzer) {}

    // The window the commands act on; commands before it are ignored.
    void attach(MainWindowHost& host) { host_ = &host; }

    void command(int controlId) override {
        if (host_ == nullptr || closed_) {
            return;
        }
        if (controlId == control::theEnd) {
            closed_ = true;
            host_->closeMainWindow();
        } else if (controlId == control::readFile) {
            readFile(nullptr);
        } else if (controlId == control::testData) {
            runVerification(session_, *host_, observer_);
        }
    }

    void openFile(const std::string& path) override {
        if (host_ != nullptr && !closed_) {
            readFile(&path);
        }
    }

    // The file as it was named, and opened: a short relative name stays short however
    // deep the current folder lies. The path label shows its full path.
    const std::string& systemFilePath() const { return systemFilePath_; }
    // What the last read and the passes after it found, as numbers.
    const CheckRecord& record() const { return session_.record(); }

  private:
    void showEmptyStore() {
        session_.clear();
        showEmptyCounts();
    }

    void showEmptyCounts() {
        host_->setControlText(control::lineCount, emptyLineCount());
        host_->setControlText(control::highestNumber, shownHighestNumber(0));
    }

    // chosenPath is the file named on the command line, or null to ask the user.
    void readFile(const std::string* chosenPath) {
        showEmptyStore();
        host_->setControlText(control::filePath, "");
        const std::string path = chosenPath != nullptr ? *chosenPath : host_->chooseSystemFile();
        // The open-file dialog runs its own message loop, so the window's buttons work
        // while it is open. After "The End" there is no window left to show a read in.
        if (closed_) {
            return;
        }
        // A read started and finished from inside the dialog has filled the store; its
        // lines must not run into the lines of this file.
        if (!session_.storeEmpty()) {
            showEmptyStore();
        }
        systemFilePath_ = path;
        // The dialog's answer is shown as it came; a name from the command line by the
        // full path the dialog would have given.
        const std::string shownPath =
            chosenPath != nullptr ? absoluteSystemPath(systemFilePath_) : systemFilePath_;
        host_->setControlText(control::filePath, shownPath);
        if (systemFilePath_.empty()) {
            return;
        }
        WindowReadListener listener(*host_);
        const CheckRecord& read = session_.read(systemFilePath_, shownPath, listener);
        // Lines read before a read error are not the file's: the window shows none.
        if (!read.stats.readFailure.empty()) {
            showEmptyCounts();
        }
        showWorkEstimate(read, *host_);
        // Once the counts stand, so the box explains what the window shows.
        std::string message =
            readOutcomeMessage(shownPath, read.stats, read.hasSystem(), gameWords(session_.game()));
        // A wheel of a player's own numbers spread up to the highest fails "Test data" at
        // once; it is said after every such read, since the player may have changed the
        // file in between, with the button that judges the wheel on its own numbers.
        const std::int32_t used = read.numbersUsed;
        if (!read.stats.failed() && used > 0 && used < read.highestNumber) {
            const std::string own = ownNumbersMessage(
                used, read.highestNumber, gameWords(session_.game()), analyzer_ != nullptr);
            message += message.empty() ? own : "\n\n" + own;
            if (analyzer_ != nullptr) {
                if (host_->offerAction(message, analyzeNowCaption) && !closed_) {
                    analyzeWheel(shownPath, read);
                }
                return;
            }
        }
        if (!message.empty()) {
            host_->showMessage(message);
        }
    }

    // The analysis runs on the window's thread, as a check does: the window takes no
    // input meanwhile.
    void analyzeWheel(const std::string& path, const CheckRecord& read) {
        host_->enableWindow(false);
        analyzer_->openAnalysis(path, read);
        host_->enableWindow(true);
    }

    CheckSession& session_;
    PassListener* observer_;
    WheelAnalysisOpener* analyzer_;
    MainWindowHost* host_ = nullptr;
    bool closed_ = false;
    std::string systemFilePath_;
};

}  // namespace sysproof
