#pragma once

// `--analyze FILE`: the file read exactly as "read file" reads it, then the whole
// analysis, printed as JSON or as a readable report, with the holes file and the web
// page written beside it when asked for. An output file that cannot be written is
// named in one sentence and the program ends with exitWrongUse, leaving nothing
// half-written behind and printing nothing else.

#include <string>
#include <string_view>

#include "core/silent_read_listener.h"
#include "core/system_store.h"
#include "platform/replacing_file.h"
#include "session/check_session.h"
#include "ui/headless/analyze_record.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/headless_check.h"
#include "ui/system_file_path.h"
#include "verify/analysis/analysis.h"
#include "verify/engine_options.h"

namespace sysproof {

namespace detail {

// Holes go straight to the file, in the pieces the engine hands over.
class FileHoleSink : public HoleSink {
  public:
    explicit FileHoleSink(platform::ReplacingFile& file) : file_(file) {}
    void write(std::string_view rows) override { file_.write(rows); }

  private:
    platform::ReplacingFile& file_;
};

inline int cannotWrite(std::string_view programName, std::string_view what, const std::string& path,
                       const std::string& reason, HeadlessStreams streams) {
    streams.err << programName << ": cannot write the " << what << " \"" << path << "\": " << reason
                << ".\n";
    return exitWrongUse;
}

}  // namespace detail

template <class P>
int runHeadlessAnalysis(const AnalyzeOptions& options, SystemStore<P>& store,
                        HeadlessStreams streams) {
    const std::string path = absoluteSystemPath(options.run.file);
    SilentReadListener listener;
    const CheckRecord read = readCheckedSystem(
        path, path, store, listener, EngineOptions{options.run.engine, options.run.threads});
    const ReadStats& stats = read.stats;
    if (!stats.opened) {
        streams.err << P::programName << ": cannot read \"" << path << "\": "
                    << (stats.openFailure.empty() ? "it cannot be opened" : stats.openFailure)
                    << ".\n";
        return exitWrongUse;
    }

    std::string reason;
    platform::ReplacingFile holesFile;
    detail::FileHoleSink sink(holesFile);
    if (!options.holesPath.empty()) {
        if (!holesFile.open(options.holesPath, reason)) {
            return detail::cannotWrite(P::programName, "holes file", options.holesPath, reason,
                                       streams);
        }
        holesFile.write(holeHeaderRow<P>());
    }

    AnalysisSettings settings;
    settings.holeLevel = options.holesBelow > 0 ? options.holesBelow : P::prizeFloor;
    settings.holes = options.holesPath.empty() ? nullptr : &sink;
    settings.threads = options.run.threads;
    SystemAnalysis<P> analysis = analyzeSystem<P>(
        options.run.engine, store.lines(), store.highestNumber(), options.allNumbers, settings);

    if (!options.holesPath.empty() && !holesFile.commit(reason)) {
        return detail::cannotWrite(P::programName, "holes file", options.holesPath, reason,
                                   streams);
    }

    AnalyzeRecord record;
    record.game = P::gameLabel;
    record.file = path;
    record.lineCount = store.lineCount();
    record.highestNumber = store.highestNumber();
    record.skippedRecords = stats.skippedRecords();
    record.pickSize = P::pickSize;
    record.holeLevel = settings.holeLevel;
    record.allNumbers = options.allNumbers;
    record.numbers = analysis.numbers.numbers;
    record.numberCounts = analysis.numbers.counts;
    record.passes = std::move(analysis.passes);

    if (!options.reportPath.empty()) {
        platform::ReplacingFile page;
        if (!page.open(options.reportPath, reason) || !page.write(analyzeHtml(record)) ||
            !page.commit(reason)) {
            return detail::cannotWrite(P::programName, "report", options.reportPath, reason,
                                       streams);
        }
    }

    const std::string answer = options.run.json ? analyzeJson(record) : analyzeReport(record);
    return writeAnswer(P::programName, answer,
                       store.highestNumber() > 0 ? exitChecked : exitNoValidLine, streams);
}

}  // namespace sysproof
