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
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/analyze_record.h"
#include "cli/check_arguments.h"
#include "cli/check_run.h"
#include "cli/draws_output.h"
#include "cli/draws_run.h"
#include "cli/progress_ticker.h"
#include "core/silent_read_listener.h"
#include "core/system_store.h"
#include "platform/output_file.h"
#include "session/check_session.h"
#include "session/output_files.h"
#include "session/system_analysis.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "verify/analysis/analysis.h"
#include "verify/analysis/hole_rows.h"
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
inline bool isPassSize(const Game& game, int drawn) {
    for (const int j : game.passSizes) {
        if (j == drawn) {
            return true;
        }
    }
    return false;
}

// "7, 6 and 5".
inline std::string passSizesText(const Game& game) {
    std::string text;
    for (std::size_t pass = 0; pass < game.passSizes.size(); ++pass) {
        if (pass > 0) {
            text += pass + 1 == game.passSizes.size() ? " and " : ", ";
        }
        text += std::to_string(game.passSizes[pass]);
    }
    return text;
}

// The sets that break a failed claim "T if M": counted from the pass of M, and the first
// of them from the holes at level T. Those are the run's own holes when --holes-below is
// T and the run listed them all; otherwise a second analysis with holes at T finds them.
inline ClaimBreakers claimBreakers(const AnalyzeRecord& record, const AnalysisStore& store,
                                   const AnalyzeOptions& options, const EngineOptions& engine) {
    ClaimBreakers breakers;
    const AnalysisClaim& claim = *record.claim;
    const AnalysisPassResult* pass = nullptr;
    int passIndex = -1;
    for (const AnalysisPassResult& each : record.passes) {
        if (each.size == claim.drawn) {
            pass = &each;
            passIndex = static_cast<int>(&each - record.passes.data());
        }
    }
    if (pass == nullptr) {
        return breakers;
    }
    breakers.count = setsBelow(*pass, claim.hits);
    if (breakers.count == 0) {
        return breakers;
    }
    if (claim.hits == record.holeLevel &&
        static_cast<std::int64_t>(pass->firstHoles.size()) == breakers.count) {
        breakers.first = pass->firstHoles;
        return breakers;
    }
    ClaimSetCollector collector(claim.drawn, claimSetsListed);
    EngineOptions again = engine;
    again.holeLevel = claim.hits;
    again.holes = &collector;
    again.progress = nullptr;
    again.passesEnded = nullptr;
    // Only the pass of M holds the sets, and it is walked whole, even where the run's
    // passes were shares added up.
    again.share = AnalysisShare{};
    again.share.pass = passIndex;
    store.analyze(options.allNumbers, again);
    breakers.first = collector.take();
    return breakers;
}

}  // namespace detail

// The whole analysis of the system just read from `path` into `store`, as the record
// every face renders; holes go to `holes` when it is not null, and how far it has come to
// `progress` and `passesEnded` when they are not. `share` adds up passes walked elsewhere
// (the page's workers) instead of walking them.
inline AnalyzeRecord analyzeReadSystem(const Game& game, const AnalyzeOptions& options,
                                       const AnalysisStore& store, const CheckRecord& read,
                                       HoleSink* holes, PassProgress* progress = nullptr,
                                       std::atomic<int>* passesEnded = nullptr,
                                       const AnalysisShare& share = {}) {
    EngineOptions engine{options.run.engine, options.run.threads, progress};
    engine.holeLevel = options.holesBelow > 0 ? options.holesBelow : game.prizeFloor;
    engine.holes = holes;
    engine.passesEnded = passesEnded;
    engine.share = share;
    GameAnalysis analysis = store.analyze(options.allNumbers, engine);

    AnalyzeRecord record;
    record.programName = game.programName;
    record.version = versionNumber();
    record.game = game.gameLabel;
    record.file = read.file;
    record.madeAt = detail::madeAtText();
    record.lineCount = read.lineCount;
    record.highestNumber = read.highestNumber;
    record.skippedRecords = read.stats.skippedRecords();
    record.byLines = read.stats.mode == ReadMode::byLines;
    record.skippedLineCount = read.stats.skipped.count;
    for (const SkippedLine& line : read.stats.skipped.namedLines()) {
        record.skippedLineWhys.emplace_back(line.line, skippedLineText(line, gameWords(game)));
    }
    record.skippedLinesMessage = skippedLinesMessage(read.stats, gameWords(game));
    record.alignment = read.stats.alignment;
    record.likelyShape = likelyShapeSentence(read.stats, gameWords(game));
    record.pickSize = game.pickSize;
    record.poolSize = game.poolSize;
    record.prizeFloor = game.prizeFloor;
    record.holeLevel = engine.holeLevel;
    record.allNumbers = options.allNumbers;
    record.numbers = std::move(analysis.numbers);
    record.numberCounts = std::move(analysis.numberCounts);
    record.passes = std::move(analysis.passes);
    record.odds = analysis.odds;
    record.oddsComplete = analysis.oddsComplete;
    for (const PrizeTier& tier : analysis.tierList) {
        record.tierLabels.push_back(tierLabel(tier));
    }
    record.tiers = std::move(analysis.tiers);
    record.secondPool = game.secondPool > 0;
    record.tierFloor = mainPrizeFloor(analysis.tierList);
    if (options.claimDrawn > 0) {
        record.claim = AnalysisClaim{options.claimHits, options.claimDrawn, std::nullopt};
        if (!record.claimHolds()) {
            record.claimBreakers = detail::claimBreakers(record, store, options, engine);
        }
    }
    if (options.claimTier && record.tiers) {
        const TierClaimAsked& asked = *options.claimTier;
        const auto at = std::find(analysis.tierList.begin(), analysis.tierList.end(), asked.tier);
        const AnalysisTierClaim tier{static_cast<int>(at - analysis.tierList.begin()),
                                     tierLabel(asked.tier), asked.mainDrawn, asked.extrasDrawn};
        record.claim = AnalysisClaim{0, 0, tier};
        record.claimBreakers.count = tierClaimBreaking(*record.tiers, tier);
        record.claimBreakers.mainCount = tier.mainDrawn;
        if (record.claimBreakers.count > 0) {
            for (TierDrawnSet& set :
                 tierClaimBreakers(game.shape(), analysis.tierList, store.lines(), tier.mainDrawn,
                                   tier.extrasDrawn, tier.tier, claimSetsListed)) {
                set.main.insert(set.main.end(), set.extras.begin(), set.extras.end());
                record.claimBreakers.first.push_back(std::move(set.main));
            }
        }
    }
    const LinesView lines = store.lines();
    for (std::int32_t r = 0; r < lines.count && r < static_cast<std::int32_t>(listedLineCount);
         ++r) {
        record.firstLines.insert(record.firstLines.end(), lines.line(r),
                                 lines.line(r) + game.pickSize);
    }
    return record;
}

namespace detail {

inline int runAnalysis(const Game& game, const AnalyzeOptions& options, AnalysisStore& store,
                       HeadlessStreams streams) {
    if (options.claimDrawn > 0 && !detail::isPassSize(game, options.claimDrawn)) {
        streams.err << wrongArgumentsMessage(game.programName,
                                             "--claim " + std::to_string(options.claimHits) + "/" +
                                                 std::to_string(options.claimDrawn) +
                                                 " cannot be judged: the analysis runs passes of " +
                                                 detail::passSizesText(game) + " drawn numbers")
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
    const std::string historyPath =
        options.draws.asked() ? absoluteSystemPath(options.draws.historyPath) : std::string();
    if (!options.draws.csvPath.empty()) {
        wanted.push_back({"draws file", options.draws.csvPath});
    }
    std::vector<OutputFiles::Wanted> inputs{{"system file", path}};
    if (options.draws.asked()) {
        inputs.push_back({"draw history", historyPath});
    }
    OutputFiles outputs;
    std::string sentence;
    if (!outputs.open(inputs, wanted, sentence)) {
        streams.err << game.programName << ": " << sentence << "\n";
        return exitWrongUse;
    }
    platform::OutputFile* holesFile = options.holesPath.empty() ? nullptr : &outputs.file(0);
    platform::OutputFile* page =
        options.reportPath.empty() ? nullptr : &outputs.file(options.holesPath.empty() ? 0 : 1);
    platform::OutputFile* drawsFile =
        options.draws.csvPath.empty() ? nullptr : &outputs.file(wanted.size() - 1);

    SilentReadListener listener;
    const CheckRecord read = store.read(path, listener);
    const ReadStats& stats = read.stats;
    if (stats.failed()) {
        streams.err << game.programName << ": " << readFailureSentence(path, stats) << "\n";
        return exitWrongUse;
    }
    if (const std::string shortfall = store.storeShortfall(read); !shortfall.empty()) {
        streams.err << game.programName << ": " << shortfall << "\n";
        return exitStoreUnavailable;
    }

    // The draws are read before the long analysis, so that a history that cannot be
    // read is told at once.
    std::optional<DrawHistory> history;
    DrawReadStats historyStats;
    const GameDraws gameDraws = gameDrawsOf(game);
    if (options.draws.asked()) {
        history.emplace(gameDraws.shape);
        if (const std::optional<int> status =
                readDrawsOrSay(game, historyPath, *history, historyStats, streams.err)) {
            return *status;
        }
    }

    std::optional<detail::FileHoleSink> sink;
    if (holesFile != nullptr) {
        sink.emplace(*holesFile);
        holesFile->write(holeHeaderRow(game.passSizes[0]));
    }

    // A long analysis shows how far it has come on a terminal, as a check does.
    PassProgress progress;
    std::atomic<int> passesEnded{0};
    std::optional<ProgressTicker> ticker;
    if (streams.progressLine) {
        // The passes the odds need besides those shown count too: the line says how far.
        ticker.emplace(streams.err, progress, passesEnded,
                       static_cast<int>(analysisPassSizes(game).size()), ProgressTicker::Timing{});
    }
    AnalyzeRecord record = analyzeReadSystem(game, options, store, read, sink ? &*sink : nullptr,
                                             &progress, &passesEnded);
    ticker.reset();  // the line is wiped before anything else is printed
    if (history) {
        record.draws = judgeDraws(historyPath, std::move(*history), historyStats,
                                  wheelLinesOf(gameDraws, store.lines()), gameDraws.tiers);
        if (drawsFile != nullptr) {
            drawsFile->write(drawsCsv(*record.draws));
        }
    }

    if (page != nullptr) {
        record.quickFills = quickFills(record, store.lines());
        page->write(analyzeHtml(record));
    }
    // Written whole, or none of them replaces its target.
    if (!outputs.putInPlace(sentence)) {
        streams.err << game.programName << ": " << sentence << "\n";
        return exitOutputLost;
    }

    const std::string answer = options.run.json ? analyzeJson(record) : analyzeReport(record);
    int status = exitChecked;
    if (read.highestNumber == 0) {
        status = exitNoValidLine;
    } else if (record.claim && !record.claimHolds()) {
        status = exitClaimFailed;
    }
    return writeAnswer(game.programName, answer, status, streams, outputs.takeStandardOutput());
}

}  // namespace detail

inline int runHeadlessAnalysis(const Game& game, const AnalyzeOptions& options,
                               AnalysisStore& store, HeadlessStreams streams) {
    // Memory is asked for all through the analysis (the tallies, the holes, the page);
    // when it is refused the outputs' temporary files go with the run's scope, and no
    // output has taken its place.
    try {
        return detail::runAnalysis(game, options, store, streams);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {  // a thread that could not start
    }
    streams.err << game.programName << ": the memory for the analysis of "
                << absoluteSystemPath(options.run.file) << " cannot be had.\n";
    return exitStoreUnavailable;
}

}  // namespace sysproof
