#pragma once

// `--analyze FILE`: the file read exactly as "read file" reads it, then the whole
// analysis, printed as JSON or as a readable report, with the holes file and the web
// page written beside it when asked for. An output file that cannot be made is named in
// one sentence before anything is read (exitWrongUse); one whose bytes cannot all be
// written (a full disk) is named at the end (exitOutputLost). Either way no output
// replaces its target, nothing half-written is left behind and nothing else is printed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/silent_read_listener.h"
#include "core/system_store.h"
#include "platform/output_file.h"
#include "session/check_session.h"
#include "ui/headless/analyze_record.h"
#include "ui/headless/check_arguments.h"
#include "ui/headless/headless_check.h"
#include "ui/headless/progress_ticker.h"
#include "ui/output_files.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "verify/analysis/analysis.h"
#include "verify/engine_options.h"

namespace sysproof {

namespace detail {

// Holes go straight to the file, in the pieces the engine hands over.
class FileHoleSink : public HoleSink {
  public:
    explicit FileHoleSink(platform::OutputFile& file) : file_(file) {}
    void write(std::string_view rows) override { file_.write(rows); }

  private:
    platform::OutputFile& file_;
};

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
// every face renders; holes go to `holes` when it is not null, and how far it has come to
// `progress` and `passesEnded` when they are not.
template <class P>
AnalyzeRecord analyzeReadSystem(const AnalyzeOptions& options, const SystemStore<P>& store,
                                const std::string& path, const ReadStats& stats, HoleSink* holes,
                                PassProgress* progress = nullptr,
                                std::atomic<int>* passesEnded = nullptr) {
    AnalysisSettings settings;
    settings.holeLevel = options.holesBelow > 0 ? options.holesBelow : P::prizeFloor;
    settings.holes = holes;
    settings.progress = progress;
    settings.passesEnded = passesEnded;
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

    // Every output is looked at, and made, before the file is read: a name that cannot
    // be written is told at once, not after a long analysis, and the input is never
    // among them.
    std::vector<OutputFiles::Wanted> wanted;
    if (!options.holesPath.empty()) {
        wanted.push_back({"holes file", options.holesPath});
    }
    if (!options.reportPath.empty()) {
        wanted.push_back({"report", options.reportPath});
    }
    OutputFiles outputs;
    std::string sentence;
    if (!outputs.open(path, wanted, sentence)) {
        streams.err << P::programName << ": " << sentence << "\n";
        return exitWrongUse;
    }
    platform::OutputFile* holesFile = options.holesPath.empty() ? nullptr : &outputs.file(0);
    platform::OutputFile* page =
        options.reportPath.empty() ? nullptr : &outputs.file(wanted.size() - 1);

    SilentReadListener listener;
    const CheckRecord read = readCheckedSystem(
        path, path, store, listener, EngineOptions{options.run.engine, options.run.threads});
    const ReadStats& stats = read.stats;
    if (stats.failed()) {
        streams.err << P::programName << ": " << readFailureSentence(path, stats) << "\n";
        return exitWrongUse;
    }

    std::optional<detail::FileHoleSink> sink;
    if (holesFile != nullptr) {
        sink.emplace(*holesFile);
        holesFile->write(holeHeaderRow<P>());
    }

    // A long analysis shows how far it has come on a terminal, as a check does.
    PassProgress progress;
    std::atomic<int> passesEnded{0};
    std::optional<ProgressTicker> ticker;
    if (streams.progressLine) {
        ticker.emplace(streams.err, progress, passesEnded, static_cast<int>(P::passSizes.size()),
                       ProgressTicker::Timing{});
    }
    AnalyzeRecord record = analyzeReadSystem<P>(options, store, path, stats,
                                                sink ? &*sink : nullptr, &progress, &passesEnded);
    ticker.reset();  // the line is wiped before anything else is printed

    if (page != nullptr) {
        page->write(analyzeHtml(record));
    }
    // Written whole, or none of them replaces its target.
    if (!outputs.putInPlace(sentence)) {
        streams.err << P::programName << ": " << sentence << "\n";
        return exitOutputLost;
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
