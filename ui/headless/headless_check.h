#pragma once

// `--check FILE`: what a user does in the window, without one. FILE read as the window
// reads a file named on its command line, then "Test data" if the estimate enabled it,
// on a text model of the window;
// then everything the window shows, as JSON or as a readable report.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/system_store.h"
#include "platform/process_port.h"
#include "ui/control_ids.h"
#include "ui/exit_status.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/check_json.h"
#include "ui/headless/check_record.h"
#include "ui/headless/check_report.h"
#include "ui/headless/pass_recorder.h"
#include "ui/headless/progress_ticker.h"
#include "ui/headless/text_window.h"
#include "ui/layout.h"
#include "ui/main_controller.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "ui/window_port.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"

namespace sysproof {

struct HeadlessStreams {
    std::ostream& out;  // the JSON object or the report, nothing else
    std::ostream& err;  // messages, and the progress line
    // Show the progress line of long passes on err (err is a terminal).
    bool progressLine = false;
};

// Writes a whole answer to out. When out refuses it (a full disk, a closed pipe) it
// says so on err and answers exitOutputLost, so a script never takes a lost answer for
// a success; otherwise it answers status.
inline int writeAnswer(std::string_view programName, const std::string& answer, int status,
                       HeadlessStreams streams) {
    streams.out << answer << std::flush;
    if (!streams.out) {
        streams.err << programName << ": the answer could not be written to standard output.\n";
        return exitOutputLost;
    }
    return status;
}

template <class P>
int runHeadlessCheck(const CheckOptions& options, SystemStore<P>& store, ProcessPort& process,
                     HeadlessStreams streams) {
    const WindowLayout& layout = mainWindowLayout<P>();
    TextWindow window(layout, options.file);

    PassResults results;
    PassProgress progress;
    PassRecorder<P> recorder;
    const EngineOptions engine{options.engine, options.threads, &progress};
    MainController<P> controller(store, results, process, engine, &recorder);
    controller.attach(window);

    // As "Open with" does: FILE is opened by the name given and shown by its full path.
    controller.openFile(options.file);
    const ReadStats& stats = controller.lastReadStats();
    if (stats.failed()) {
        streams.err << P::programName << ": "
                    << readFailureSentence(window.text(control::filePath), stats) << "\n";
        return exitWrongUse;
    }

    const bool testDataEnabled = window.controlEnabled(control::testData);
    if (testDataEnabled) {
        std::optional<ProgressTicker> ticker;
        if (streams.progressLine) {
            ticker.emplace(streams.err, progress, recorder.passesEnded(),
                           static_cast<int>(P::passSizes.size()), ProgressTicker::Timing{});
        }
        controller.command(control::testData);
    }

    CheckRecord record;
    record.programName = P::programName;
    record.game = P::gameLabel;
    record.file = window.text(control::filePath);
    record.lineCount = store.lineCount();
    record.highestNumber = store.highestNumber();
    record.testDataEnabled = testDataEnabled;
    record.estimate = window.text(control::estimate);
    record.passes = recorder.passes();
    for (const TextWindow::Control& control : window.controls()) {
        record.labels.emplace_back(control.id, control.text);
    }
    record.stats = stats;
    record.likelyShape = likelyShapeSentence(stats, gameWords<P>());

    // Built whole before a byte is written: a script never sees half an object.
    const std::string answer = options.json ? checkJson(record) : checkReport(record);
    return writeAnswer(P::programName, answer,
                       store.highestNumber() > 0 ? exitChecked : exitNoValidLine, streams);
}

}  // namespace sysproof
