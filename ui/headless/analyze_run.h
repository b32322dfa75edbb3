#pragma once

// `--analyze FILE`: the file read exactly as "read file" reads it, then the whole
// analysis, printed as JSON or as a readable report, with the holes file and the web
// page written beside it when asked for. An output file that cannot be written is
// named in one sentence and the program ends with exitWrongUse, leaving nothing
// half-written behind and printing nothing else.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "core/silent_read_listener.h"
#include "core/system_store.h"
#include "platform/replacing_file.h"
#include "session/check_session.h"
#include "ui/headless/analyze_record.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/headless_check.h"
#include "ui/read_messages.h"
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

// "2026-12-18 23:40 UTC": now, or SOURCE_DATE_EPOCH when it is set (the convention of
// reproducible builds), so that a page can be made twice alike.
inline std::string madeAtText() {
    std::time_t when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != 0) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end != nullptr && *end == 0 && seconds >= 0) {
            when = static_cast<std::time_t>(seconds);
        }
    }
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &when);
#else
    gmtime_r(&when, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// A claim is judged on a pass of its M drawn numbers.
template <class P>
bool isPassSize(int drawn) {
    for (const int j : P::passSizes) {
        if (j == drawn) {
            return true;
        }
    }
    return false;
}

}  // namespace detail

// The whole analysis of the system just read from `path` into `store`, as the record
// every face renders; holes go to `holes` when it is not null.
template <class P>
AnalyzeRecord analyzeReadSystem(const AnalyzeOptions& options, const SystemStore<P>& store,
                                const std::string& path, const ReadStats& stats, HoleSink* holes) {
    AnalysisSettings settings;
    settings.holeLevel = options.holesBelow > 0 ? options.holesBelow : P::prizeFloor;
    settings.holes = holes;
    settings.threads = options.run.threads;
    SystemAnalysis<P> analysis = analyzeSystem<P>(
        options.run.engine, store.lines(), store.highestNumber(), options.allNumbers, settings);

    AnalyzeRecord record;
    record.programName = P::programName;
    record.version = versionNumber();
    record.game = P::gameLabel;
    record.file = path;
    record.madeAt = detail::madeAtText();
    record.lineCount = store.lineCount();
    record.highestNumber = store.highestNumber();
    record.skippedRecords = stats.skippedRecords();
    record.alignment = stats.alignment;
    record.likelyShape = likelyShapeSentence(stats, gameWords<P>());
    record.pickSize = P::pickSize;
    record.poolSize = P::poolSize;
    record.prizeFloor = P::prizeFloor;
    record.holeLevel = settings.holeLevel;
    record.allNumbers = options.allNumbers;
    record.numbers = analysis.numbers.numbers;
    record.numberCounts = analysis.numbers.counts;
    record.passes = std::move(analysis.passes);
    record.odds = analysis.odds;
    if (options.claimDrawn > 0) {
        record.claim = AnalysisClaim{options.claimHits, options.claimDrawn};
    }
    const LinesView lines = store.lines();
    for (std::int32_t r = 0; r < lines.count && r < static_cast<std::int32_t>(listedLineCount);
         ++r) {
        record.firstLines.insert(record.firstLines.end(), lines.line(r),
                                 lines.line(r) + P::pickSize);
    }
    return record;
}

template <class P>
int runHeadlessAnalysis(const AnalyzeOptions& options, SystemStore<P>& store,
                        HeadlessStreams streams) {
    if (options.claimDrawn > 0 && !detail::isPassSize<P>(options.claimDrawn)) {
        streams.err << wrongArgumentsMessage(P::programName,
                                             "--claim " + std::to_string(options.claimHits) + "/" +
                                                 std::to_string(options.claimDrawn) +
                                                 " cannot be judged: the analysis runs passes of " +
                                                 std::to_string(P::passSizes[0]) + ", " +
                                                 std::to_string(P::passSizes[1]) + " and " +
                                                 std::to_string(P::passSizes[2]) + " drawn numbers")
                    << "\n";
        return exitWrongUse;
    }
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

    AnalyzeRecord record = analyzeReadSystem<P>(options, store, path, stats,
                                                options.holesPath.empty() ? nullptr : &sink);
    if (!options.holesPath.empty() && !holesFile.commit(reason)) {
        return detail::cannotWrite(P::programName, "holes file", options.holesPath, reason,
                                   streams);
    }

    if (!options.reportPath.empty()) {
        platform::ReplacingFile page;
        if (!page.open(options.reportPath, reason) || !page.write(analyzeHtml(record)) ||
            !page.commit(reason)) {
            return detail::cannotWrite(P::programName, "report", options.reportPath, reason,
                                       streams);
        }
    }

    const std::string answer = options.run.json ? analyzeJson(record) : analyzeReport(record);
    int status = exitChecked;
    if (store.highestNumber() == 0) {
        status = exitNoValidLine;
    } else if (record.claim && !record.claimHolds()) {
        status = exitClaimFailed;
    }
    return writeAnswer(P::programName, answer, status, streams);
}

}  // namespace sysproof
