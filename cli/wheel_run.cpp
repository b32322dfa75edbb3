#include "cli/wheel_run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "cli/wheel_report.h"
#include "core/float_chars.h"
#include "core/shown_name.h"
#include "core/silent_read_listener.h"
#include "session/output_files.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "wheel/analysis_judge.h"

namespace sysproof {

namespace {

// The search's progress on a terminal: one line, written over, wiped at the end.
class WheelProgressLine {
  public:
    explicit WheelProgressLine(std::ostream& out) : out_(out) {}
    ~WheelProgressLine() { wipe(); }

    void show(const wheel::WheelProgress& progress) {
        std::string line = "lines " + std::to_string(progress.lines) + ", best " +
                           (progress.bestLines > 0 ? std::to_string(progress.bestLines) : "-") +
                           ", holes left " + std::to_string(progress.holes);
        if (line.size() < width_) {
            line += std::string(width_ - line.size(), ' ');
        }
        width_ = line.size();
        out_ << '\r' << line << std::flush;
    }

    // A phase without counts of its own: its name.
    void say(const std::string& phase) {
        std::string line = phase + "...";
        if (line.size() < width_) {
            line += std::string(width_ - line.size(), ' ');
        }
        width_ = line.size();
        out_ << '\r' << line << std::flush;
    }

    void wipe() {
        if (width_ > 0) {
            out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
            width_ = 0;
        }
    }

  private:
    std::ostream& out_;
    std::size_t width_ = 0;
};

int refuse(const Game& game, HeadlessStreams streams, const std::string& sentence, int status) {
    streams.err << game.programName << ": " << sentence << "\n";
    return status;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "0.5", "10", "0.000001": the seconds as a player writes them, never in powers of ten.
// The fewest decimals that the argument's own parser reads back as the same value.
std::string secondsWords(double seconds) {
    // --seconds lies above 0 and at most 1e6: 7 digits, the point, and at most the
    // decimals of the smallest double.
    std::array<char, 400> text{};
    std::string shown;
    for (int decimals = 0; decimals <= 340; ++decimals) {
        const auto [end, error] = floatChars(text.data(), text.data() + text.size() - 1, seconds,
                                             std::chars_format::fixed, decimals);
        if (error != std::errc{}) {
            break;
        }
        *end = '\0';
        shown.assign(text.data(), end);
        if (std::strtod(text.data(), nullptr) == seconds) {
            break;
        }
    }
    return shown;
}

std::string guaranteeWords(const WheelOptions& options) {
    return std::to_string(options.hits) + " if " + std::to_string(options.drawn);
}

// The game's passes over the wheel's numbers, as --analyze judges a wheel: the lines
// renamed by their place among the numbers (1..v), every set of 1..v taken. Renaming
// keeps every count of the analysis and holds both wheels, before and after, to the
// same numbers even where the lines before use fewer of them.
std::vector<WheelPass> passesOver(const AnalysisStore& store,
                                  const std::vector<std::int32_t>& numbers,
                                  const std::vector<std::int32_t>& lines, int lineSize,
                                  int holeLevel, int threads) {
    std::vector<WheelPass> passes;
    if (lines.empty()) {
        return passes;
    }
    std::vector<std::int32_t> ranks;
    ranks.reserve(lines.size());
    for (const std::int32_t number : lines) {
        ranks.push_back(
            static_cast<std::int32_t>(std::lower_bound(numbers.begin(), numbers.end(), number) -
                                      numbers.begin()) +
            1);
    }
    const LinesView view{
        ranks.data(), static_cast<std::int32_t>(ranks.size() / static_cast<std::size_t>(lineSize)),
        lineSize};
    EngineOptions options{EngineKind::Fast, threads};
    options.holeLevel = holeLevel;
    options.literalWhenRefused = false;
    const GameAnalysis analysis =
        store.analyzeLines(view, static_cast<std::int32_t>(numbers.size()), true, options);
    for (const AnalysisPassResult& pass : analysis.passes) {
        passes.push_back(WheelPass{pass.size, pass.subsets, pass.guarantee(), pass.holes});
    }
    return passes;
}

// What the run asks memory for now, for the sentence when it is refused.
struct MemoryAsked {
    std::string what;
};

int runWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
             HeadlessStreams streams, const wheel::WheelSearcher& searcher, MemoryAsked& asking);

}  // namespace

int runHeadlessWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
                     HeadlessStreams streams, const wheel::WheelSearcher& searcher) {
    // Memory is asked for all through the run; when it is refused, the outputs' temporary
    // files have gone with the run's scope and no output has been touched.
    MemoryAsked asking{"the run"};
    try {
        return runWheel(game, options, store, streams, searcher, asking);
    } catch (const wheel::MemoryRefused& refused) {
        asking.what = refused.what();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {  // a thread of an engine that could not start
    }
    streams.err << game.programName << ": the memory for " << asking.what
                << " cannot be had; no wheel was written.\n";
    return exitStoreUnavailable;
}

namespace {

int runWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
             HeadlessStreams streams, const wheel::WheelSearcher& searcher, MemoryAsked& asking) {
    const int k = game.pickSize;
    if (options.hits > k) {
        return refuse(game, streams,
                      "the guarantee " + guaranteeWords(options) +
                          " cannot be met: a line of the " + std::string(game.gameLabel) +
                          " game holds only " + std::to_string(k) + " numbers.",
                      exitWrongUse);
    }
    for (const std::int32_t n : options.numbers) {
        if (n > game.poolSize) {
            return refuse(game, streams,
                          "--numbers names " + std::to_string(n) + ", but the " +
                              std::string(game.gameLabel) + " game's numbers go up to " +
                              std::to_string(game.poolSize) + ".",
                          exitWrongUse);
        }
    }
    const bool reads = options.task != wheel::WheelTask::build;
    const std::string path = reads ? absoluteSystemPath(options.file) : std::string();

    // The output is looked at, and made, before the file is read or the search spends
    // its seconds: a name that cannot be written is told at once, and the file read is
    // never overwritten.
    OutputFiles outputs;
    std::string sentence;
    if (!outputs.open(path, {{"wheel", options.out}}, sentence)) {
        return refuse(game, streams, sentence, exitWrongUse);
    }

    std::vector<std::int32_t> given;
    std::vector<std::int32_t> numbers = options.numbers;
    ReadStats readStats;
    std::int32_t highest = 0;
    WheelRecord::Phases phases;
    const auto readStarted = std::chrono::steady_clock::now();
    // The clock counts from the run's start: the reading and counting come off its time.
    const auto deadline =
        readStarted + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(options.seconds));
    if (reads) {
        asking.what = "the lines of " + path;
        SilentReadListener listener;
        std::optional<WheelProgressLine> readingLine;
        if (streams.progressLine) {
            readingLine.emplace(streams.err);
            readingLine->say("reading the file");
        }
        store.setReadMode(options.readMode);
        store.setReadDeadline(deadline);
        const CheckRecord read = store.read(path, listener);
        store.setReadDeadline({});
        readStats = read.stats;
        readingLine.reset();
        if (read.stats.outOfTime) {
            outputs.discard();
            std::string cut = "\"";
            cut += shownName(path);
            cut += "\" could not be read to its end in the time given (--seconds ";
            cut += secondsWords(options.seconds);
            cut += "), so nothing was written. More seconds may read it.";
            return refuse(game, streams, cut, exitNoWheelInTime);
        }
        if (read.stats.failed()) {
            outputs.discard();
            return refuse(game, streams, readFailureSentence(path, read.stats), exitWrongUse);
        }
        if (const std::string shortfall = store.storeShortfall(read); !shortfall.empty()) {
            outputs.discard();
            return refuse(game, streams, shortfall, exitStoreUnavailable);
        }
        const LinesView lines = store.lines();
        for (std::int32_t r = 0; r < lines.count; ++r) {
            std::vector<std::int32_t> line(lines.line(r), lines.line(r) + k);
            std::sort(line.begin(), line.end());
            given.insert(given.end(), line.begin(), line.end());
        }
        highest = store.highestNumber();
        if (given.empty()) {
            outputs.discard();
            return refuse(game, streams,
                          "\"" + shownName(path) +
                              "\" holds no valid line, so there is no wheel to " +
                              std::string(wheelTaskName(options.task)) + ".",
                          exitWrongUse);
        }
    }
    phases.reading = secondsSince(readStarted);
    // The wheel's numbers: those its lines use, with the ones asked for besides.
    if (options.allNumbers) {
        for (std::int32_t n = 1; n <= highest; ++n) {
            numbers.push_back(n);
        }
    }
    numbers.insert(numbers.end(), given.begin(), given.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (options.drawn > static_cast<int>(numbers.size())) {
        outputs.discard();
        return refuse(game, streams,
                      "the guarantee " + guaranteeWords(options) +
                          " cannot be met: the wheel has " + std::to_string(numbers.size()) +
                          " numbers, fewer than the " + std::to_string(options.drawn) + " drawn.",
                      exitWrongUse);
    }
    wheel::WheelShape shape;
    shape.lineSize = k;
    shape.guarantee = wheel::Guarantee{options.hits, options.drawn};
    shape.numbers = std::move(numbers);
    if (const std::string refusal = wheel::shapeRefusal(shape); !refusal.empty()) {
        outputs.discard();
        return refuse(game, streams, refusal, exitWrongUse);
    }

    wheel::SearchSettings settings;
    settings.seconds = options.seconds;
    settings.deadline = deadline;
    settings.seed = options.seed;
    settings.threads = options.threads;
    std::optional<WheelProgressLine> progressLine;
    if (streams.progressLine) {
        progressLine.emplace(streams.err);
        settings.progress = [&progressLine](const wheel::WheelProgress& progress) {
            progressLine->show(progress);
        };
    }
    const auto started = std::chrono::steady_clock::now();
    asking.what =
        "the judging of a wheel over " + std::to_string(shape.numbers.size()) + " numbers";
    // The judge before and after the search is timed apart from it.
    int judgingThreads = 1;
    const auto timedJudge = [&phases, &progressLine, &judgingThreads, threads = options.threads](
                                const wheel::WheelShape& judged,
                                const std::vector<std::int32_t>& lines) {
        if (progressLine) {
            progressLine->say("judging " + std::to_string(lines.size() / judged.lineSize) +
                              " lines exactly");
        }
        const auto judgeStarted = std::chrono::steady_clock::now();
        const std::int64_t holes = wheel::analysisHoles(judged, lines, threads);
        judgingThreads =
            std::max(judgingThreads, wheel::analysisJudgeThreads(judged, lines, threads));
        phases.judging += secondsSince(judgeStarted);
        return holes;
    };
    // The search's own phase named until its first progress: a trim first counts what the
    // file's lines cover, in one pass over the draws that may take a while.
    const auto namedSearch = [&progressLine, &searcher](wheel::WheelTask task,
                                                        const wheel::WheelShape& searched,
                                                        const std::vector<std::int32_t>& start,
                                                        const wheel::SearchSettings& asked) {
        if (progressLine) {
            const std::size_t lines = start.size() / static_cast<std::size_t>(searched.lineSize);
            progressLine->say(task == wheel::WheelTask::trim
                                  ? "counting the draws " + std::to_string(lines) + " lines cover"
                                  : "searching");
        }
        return searcher(task, searched, start, asked);
    };
    const wheel::CheckedWheel checked =
        wheel::searchCheckedWheel(options.task, shape, given, settings, timedJudge, namedSearch);
    const double seconds = secondsSince(started) - phases.judging;
    phases.search = seconds;
    progressLine.reset();  // wiped before anything else is printed

    // The search itself knew its wheel was not done: its work or its time ran out first.
    if (checked.refused() && options.task != wheel::WheelTask::trim && checked.search.holes > 0 &&
        checked.holesAfter > 0) {
        outputs.discard();
        return refuse(game, streams,
                      "no wheel holding " + guaranteeWords(options) +
                          " was found in the time given (--seconds " +
                          secondsWords(options.seconds) + "); the best so far misses " +
                          std::to_string(checked.holesAfter) +
                          (checked.holesAfter == 1 ? " draw" : " draws") +
                          ", so nothing was written. More seconds may find one.",
                      exitNoWheelInTime);
    }
    if (checked.refused()) {
        outputs.discard();
        return refuse(game, streams, "refused to write the wheel found: " + checked.refusal,
                      exitWheelRefused);
    }
    if (checked.search.lineCount > game.storeCapacity) {
        outputs.discard();
        return refuse(game, streams,
                      "the wheel found has " + std::to_string(checked.search.lineCount) +
                          " lines, more than the " + std::to_string(game.storeCapacity) +
                          " the program can read back.",
                      exitWrongUse);
    }
    WheelRecord record;
    record.programName = game.programName;
    record.game = game.gameLabel;
    record.task = options.task;
    record.hits = options.hits;
    record.drawn = options.drawn;
    record.lineSize = k;
    record.numberCount = static_cast<std::int64_t>(shape.numbers.size());
    record.file = path;
    record.out = options.out;
    record.byLines = reads && readStats.mode == ReadMode::byLines;
    record.skippedLineCount = readStats.skipped.count;
    for (const SkippedLine& line : readStats.skipped.namedLines()) {
        record.skippedLineWhys.emplace_back(line.line, skippedLineText(line, gameWords(game)));
    }
    record.skippedLinesMessage = skippedLinesMessage(readStats, gameWords(game));
    record.linesBefore = static_cast<std::int64_t>(given.size()) / k;
    record.linesAfter = checked.search.lineCount;
    record.holesBefore = checked.holesBefore;
    record.holesAfter = checked.holesAfter;
    record.holeLevel = game.prizeFloor;
    asking.what =
        "the game's passes over the wheel's " + std::to_string(shape.numbers.size()) + " numbers";
    std::optional<WheelProgressLine> phaseLine;
    if (streams.progressLine) {
        phaseLine.emplace(streams.err);
        phaseLine->say("the game's passes over the lines before and after");
    }
    const auto passesStarted = std::chrono::steady_clock::now();
    record.passesBefore =
        passesOver(store, shape.numbers, given, k, record.holeLevel, options.threads);
    record.passesAfter = passesOver(store, shape.numbers, checked.search.lines, k, record.holeLevel,
                                    options.threads);
    phases.judging += secondsSince(passesStarted);
    for (const auto* passes : {&record.passesBefore, &record.passesAfter}) {
        for (const WheelPass& pass : *passes) {
            judgingThreads =
                std::max(judgingThreads, wheel::analysisPassThreads(options.threads, pass.subsets));
        }
    }
    record.judgingThreads = judgingThreads;
    record.lowerBound = checked.search.lowerBound;
    record.candidatesScored = checked.search.candidatesScored;
    record.seconds = seconds;
    record.threads = checked.search.chains;
    record.timeRanOut = checked.search.timeRanOut;
    record.countsUnbuilt = checked.search.countsUnbuilt;

    // Everything the answer needs is had before the wheel takes its place.
    asking.what =
        "the text of the wheel found, " + std::to_string(checked.search.lineCount) + " lines";
    if (phaseLine) {
        phaseLine->say("writing " + std::to_string(checked.search.lineCount) + " lines");
    }
    const auto writeStarted = std::chrono::steady_clock::now();
    record.phases = phases;
    std::string answer = options.json ? wheelJson(record) : wheelReport(record);
    outputs.file(0).write(wheelFileText(checked.search.lines, k));
    if (!outputs.putInPlace(sentence)) {
        return refuse(game, streams, sentence, exitOutputLost);
    }
    record.phases.writing = secondsSince(writeStarted);
    phaseLine.reset();
    // The answer again, now with the seconds the writing took (a few short strings).
    answer = options.json ? wheelJson(record) : wheelReport(record);
    return writeAnswer(game.programName, answer, exitChecked, streams,
                       outputs.takeStandardOutput());
}

}  // namespace

}  // namespace sysproof
