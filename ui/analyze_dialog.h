#pragma once

// `--analyze-dialog`: the analysis for a player who never opens a console, as the
// Start-menu entries and the desktop action start it. The program's own open-file
// dialog asks for a system file, the analysis page is written beside it (or in the
// documents folder) and opened in the default browser. Whatever goes wrong is told in
// a message box: such a program has no console anybody would see.

#include <string>
#include <string_view>

#include "core/silent_read_listener.h"
#include "session/system_analysis.h"
#include "session/system_file.h"
#include "ui/analysis_page.h"
#include "ui/exit_status.h"
#include "ui/main_controller.h"
#include "ui/read_messages.h"
#include "ui/window_face.h"

namespace sysproof {

// What the analysis asks of the desktop; the program's own goes to the platform, tests
// answer it themselves.
// The analysis page of the lines already read into the store from file (read says what
// the read found), as HTML. The window knows nothing of how an analysis runs: the
// command line, which owns the analysis and its renderers, hands this in
// (analysisPageOfRead, cli/analysis_page_of_read.h).
using AnalysisPageOf = std::string (*)(const Game& game, const AnalysisStore& store,
                                       const CheckRecord& read, const std::string& file);

class AnalyzeDialogPort {
  public:
    virtual ~AnalyzeDialogPort() = default;
    // The full path of the chosen file; "" when the user cancelled.
    virtual std::string chooseSystemFile() = 0;
    virtual void showMessage(const std::string& message, MessageTone tone) = 0;
    // "" when there is none.
    virtual std::string documentsFolder() = 0;
    virtual bool openInBrowser(const std::string& page, std::string& reason) = 0;
};

inline int showAnalysisPage(const Game& game, const AnalysisStore& store, const CheckRecord& read,
                            const std::string& file, AnalyzeDialogPort& port,
                            std::string_view separators, AnalysisPageOf pageOf);

// The exit status tells scripts and tests what happened; the user has seen it already.
inline int runAnalyzeDialog(const Game& game, AnalysisStore& store, AnalyzeDialogPort& port,
                            std::string_view separators, AnalysisPageOf pageOf) {
    const std::string file = port.chooseSystemFile();
    if (file.empty()) {
        return exitChecked;
    }
    SilentReadListener listener;
    const CheckRecord read = store.read(file, listener);
    const ReadStats& stats = read.stats;
    const bool anyValidLine = read.highestNumber > 0;
    if (stats.failed()) {
        port.showMessage(readOutcomeMessage(file, stats, anyValidLine, gameWords(game)),
                         MessageTone::Error);
        return exitWrongUse;
    }
    if (!anyValidLine) {
        // The dialog has gone: the message names the file it was about.
        port.showMessage(
            file + "\n\n" + readOutcomeMessage(file, stats, anyValidLine, gameWords(game)),
            MessageTone::Error);
        return exitNoValidLine;
    }

    return showAnalysisPage(game, store, read, file, port, separators, pageOf);
}

// The analysis of lines already read into the store from file (read says what the read
// found): the page written beside the file, or in the documents folder, and opened in
// the browser; every failure told through the port.
inline int showAnalysisPage(const Game& game, const AnalysisStore& store, const CheckRecord& read,
                            const std::string& file, AnalyzeDialogPort& port,
                            std::string_view separators, AnalysisPageOf pageOf) {
    const PageWrite write = writeAnalysisPage(file, pageOf(game, store, read, file),
                                              port.documentsFolder(), separators);
    if (!write.written) {
        port.showMessage(pageNotWrittenMessage(file, write), MessageTone::Error);
        return exitWrongUse;
    }
    if (write.inDocuments) {
        port.showMessage(pageInDocumentsMessage(file, write), MessageTone::Information);
    }
    std::string reason;
    if (!port.openInBrowser(write.path, reason)) {
        port.showMessage("The analysis page is written to\n\n" + write.path +
                             "\n\nbut it cannot be shown: " + reason + ".",
                         MessageTone::Error);
        return exitWrongUse;
    }
    return exitChecked;
}

// The window's button that analyzes the wheel it has just read: what --analyze-dialog
// does once the file is chosen and read, over the lines the window read.
class WindowAnalysisOpener final : public WheelAnalysisOpener {
  public:
    // Everything is the caller's and outlives this; store is the one the window's
    // session reads into.
    WindowAnalysisOpener(const Game& game, const AnalysisStore& store, AnalyzeDialogPort& port,
                         std::string_view separators, AnalysisPageOf pageOf)
        : game_(game), store_(store), port_(port), separators_(separators), pageOf_(pageOf) {}

    void openAnalysis(const std::string& path, const CheckRecord& read) override {
        showAnalysisPage(game_, store_, read, path, port_, separators_, pageOf_);
    }

  private:
    const Game& game_;
    const AnalysisStore& store_;
    AnalyzeDialogPort& port_;
    std::string separators_;
    AnalysisPageOf pageOf_;
};

}  // namespace sysproof
