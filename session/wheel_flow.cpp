#include "session/wheel_flow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/float_chars.h"
#include "core/shown_name.h"
#include "core/silent_read_listener.h"
#include "session/wheel_file_text.h"
#include "wheel/analysis_judge.h"

namespace sysproof {

namespace {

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

std::string guaranteeWords(const WheelRequest& request) {
    return std::to_string(request.hits) + " if " + std::to_string(request.drawn);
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

// The sink's phases, ended whichever way the step that shows them ends, before anything
// else is said.
class ShownPhases {
  public:
    explicit ShownPhases(WheelProgressSink* sink) : sink_(sink) {}
    ShownPhases(const ShownPhases&) = delete;
    ShownPhases& operator=(const ShownPhases&) = delete;
    ~ShownPhases() { end(); }

    void say(const std::string& name) {
        if (sink_ != nullptr) {
            sink_->phase(name);
        }
    }
    void end() {
        if (sink_ != nullptr) {
            sink_->phasesEnded();
            sink_ = nullptr;
        }
    }
    // The phase shown stays beyond this step: another ends it.
    void keep() { sink_ = nullptr; }

  private:
    WheelProgressSink* sink_;
};

// One run, from the request to the wheel in its temporary file. `asking` names what the
// run asks memory for now, for the sentence when it is refused.
class Flow {
  public:
    Flow(const Game& game, const WheelRequest& request, AnalysisStore& store,
         WheelProgressSink* progress, const wheel::WheelSearcher& searcher, std::string& asking)
        : game_(game),
          request_(request),
          store_(store),
          progress_(progress),
          searcher_(searcher),
          asking_(asking) {}

    void run(WheelRun& run);

  private:
    bool stop(WheelRun& run, WheelStop stop, std::string sentence) {
        run.stop = stop;
        run.sentence = std::move(sentence);
        run.outputs.discard();
        return false;
    }
    bool requestFits(WheelRun& run);
    bool readGiven(WheelRun& run, std::chrono::steady_clock::time_point deadline);
    bool shapeFits(WheelRun& run);
    wheel::CheckedWheel search(std::chrono::steady_clock::time_point deadline);
    bool wheelFits(WheelRun& run, const wheel::CheckedWheel& checked);
    void judgePasses(WheelRecord& record, const std::vector<std::int32_t>& found);

    const Game& game_;
    const WheelRequest& request_;
    AnalysisStore& store_;
    WheelProgressSink* progress_;
    const wheel::WheelSearcher& searcher_;
    std::string& asking_;

    std::vector<std::int32_t> given_;  // the file's lines, each ascending
    std::int32_t highest_ = 0;
    wheel::WheelShape shape_;
    WheelRecord::Phases phases_;
    int judgingThreads_ = 1;
};

bool Flow::requestFits(WheelRun& run) {
    if (request_.hits > game_.pickSize) {
        return stop(run, WheelStop::wrongRequest,
                    "the guarantee " + guaranteeWords(request_) + " cannot be met: a line of the " +
                        std::string(game_.gameLabel) + " game holds only " +
                        std::to_string(game_.pickSize) + " numbers.");
    }
    for (const std::int32_t n : request_.numbers) {
        if (n > game_.poolSize) {
            return stop(run, WheelStop::wrongRequest,
                        "--numbers names " + std::to_string(n) + ", but the " +
                            std::string(game_.gameLabel) + " game's numbers go up to " +
                            std::to_string(game_.poolSize) + ".");
        }
    }
    // The output is looked at, and made, before the file is read or the search spends
    // its seconds: a name that cannot be written is told at once, and the file read is
    // never overwritten.
    std::string sentence;
    if (!run.outputs.open(run.record.file, {{"wheel", request_.out}}, sentence)) {
        return stop(run, WheelStop::wrongRequest, sentence);
    }
    return true;
}

bool Flow::readGiven(WheelRun& run, std::chrono::steady_clock::time_point deadline) {
    const std::string& path = run.record.file;
    asking_ = "the lines of " + path;
    ShownPhases reading(progress_);
    reading.say("reading the file");
    SilentReadListener listener;
    store_.setReadMode(request_.readMode);
    store_.setReadDeadline(deadline);
    const CheckRecord read = store_.read(path, listener);
    store_.setReadDeadline({});
    run.record.read = read.stats;
    reading.end();
    if (read.stats.outOfTime) {
        // Built by appending: GCC 12 warns falsely of overlapping copies in the sum.
        std::string cut = "\"";
        cut += shownName(path);
        cut += "\" could not be read to its end in the time given (--seconds ";
        cut += secondsWords(request_.seconds);
        cut += "), so nothing was written. More seconds may read it.";
        return stop(run, WheelStop::outOfTime, std::move(cut));
    }
    if (read.stats.failed()) {
        return stop(run, WheelStop::readFailed, "");
    }
    if (const std::string shortfall = store_.storeShortfall(read); !shortfall.empty()) {
        return stop(run, WheelStop::storeShort, shortfall);
    }
    const LinesView lines = store_.lines();
    const int k = game_.pickSize;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        std::vector<std::int32_t> line(lines.line(r), lines.line(r) + k);
        std::sort(line.begin(), line.end());
        given_.insert(given_.end(), line.begin(), line.end());
    }
    highest_ = store_.highestNumber();
    if (given_.empty()) {
        return stop(run, WheelStop::wrongRequest,
                    "\"" + shownName(path) + "\" holds no valid line, so there is no wheel to " +
                        std::string(wheelTaskName(request_.task)) + ".");
    }
    return true;
}

bool Flow::shapeFits(WheelRun& run) {
    // The wheel's numbers: those its lines use, with the ones asked for besides.
    std::vector<std::int32_t> numbers = request_.numbers;
    if (request_.allNumbers) {
        for (std::int32_t n = 1; n <= highest_; ++n) {
            numbers.push_back(n);
        }
    }
    numbers.insert(numbers.end(), given_.begin(), given_.end());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (request_.drawn > static_cast<int>(numbers.size())) {
        return stop(run, WheelStop::wrongRequest,
                    "the guarantee " + guaranteeWords(request_) + " cannot be met: the wheel has " +
                        std::to_string(numbers.size()) + " numbers, fewer than the " +
                        std::to_string(request_.drawn) + " drawn.");
    }
    shape_.lineSize = game_.pickSize;
    shape_.guarantee = wheel::Guarantee{request_.hits, request_.drawn};
    shape_.numbers = std::move(numbers);
    if (const std::string refusal = wheel::shapeRefusal(shape_); !refusal.empty()) {
        return stop(run, WheelStop::wrongRequest, refusal);
    }
    return true;
}

wheel::CheckedWheel Flow::search(std::chrono::steady_clock::time_point deadline) {
    wheel::SearchSettings settings;
    settings.seconds = request_.seconds;
    settings.deadline = deadline;
    settings.seed = request_.seed;
    settings.threads = request_.threads;
    ShownPhases searching(progress_);
    if (progress_ != nullptr) {
        settings.progress = [this](const wheel::WheelProgress& progress) {
            progress_->progress(progress);
        };
    }
    const auto started = std::chrono::steady_clock::now();
    asking_ = "the judging of a wheel over " + std::to_string(shape_.numbers.size()) + " numbers";
    // The judge before and after the search is timed apart from it.
    const auto timedJudge = [this, &searching](const wheel::WheelShape& judged,
                                               const std::vector<std::int32_t>& lines) {
        searching.say("judging " + std::to_string(lines.size() / judged.lineSize) +
                      " lines exactly");
        const auto judgeStarted = std::chrono::steady_clock::now();
        const std::int64_t holes = wheel::analysisHoles(judged, lines, request_.threads);
        judgingThreads_ =
            std::max(judgingThreads_, wheel::analysisJudgeThreads(judged, lines, request_.threads));
        phases_.judging += secondsSince(judgeStarted);
        return holes;
    };
    // The search's own phase named until its first progress: a trim first counts what the
    // file's lines cover, in one pass over the draws that may take a while.
    const auto namedSearch = [this, &searching](wheel::WheelTask task,
                                                const wheel::WheelShape& searched,
                                                const std::vector<std::int32_t>& start,
                                                const wheel::SearchSettings& asked) {
        const std::size_t lines = start.size() / static_cast<std::size_t>(searched.lineSize);
        searching.say(task == wheel::WheelTask::trim
                          ? "counting the draws " + std::to_string(lines) + " lines cover"
                          : "searching");
        return searcher_(task, searched, start, asked);
    };
    wheel::CheckedWheel checked =
        wheel::searchCheckedWheel(request_.task, shape_, given_, settings, timedJudge, namedSearch);
    phases_.search = secondsSince(started) - phases_.judging;
    return checked;
}

bool Flow::wheelFits(WheelRun& run, const wheel::CheckedWheel& checked) {
    // The search itself knew its wheel was not done: its work or its time ran out first.
    if (checked.refused() && request_.task != wheel::WheelTask::trim && checked.search.holes > 0 &&
        checked.holesAfter > 0) {
        return stop(run, WheelStop::outOfTime,
                    "no wheel holding " + guaranteeWords(request_) +
                        " was found in the time given (--seconds " +
                        secondsWords(request_.seconds) + "); the best so far misses " +
                        std::to_string(checked.holesAfter) +
                        (checked.holesAfter == 1 ? " draw" : " draws") +
                        ", so nothing was written. More seconds may find one.");
    }
    if (checked.refused()) {
        return stop(run, WheelStop::judgeRefused,
                    "refused to write the wheel found: " + checked.refusal);
    }
    if (checked.search.lineCount > game_.storeCapacity) {
        return stop(run, WheelStop::wrongRequest,
                    "the wheel found has " + std::to_string(checked.search.lineCount) +
                        " lines, more than the " + std::to_string(game_.storeCapacity) +
                        " the program can read back.");
    }
    return true;
}

void Flow::judgePasses(WheelRecord& record, const std::vector<std::int32_t>& found) {
    asking_ =
        "the game's passes over the wheel's " + std::to_string(shape_.numbers.size()) + " numbers";
    const auto passesStarted = std::chrono::steady_clock::now();
    const int k = game_.pickSize;
    record.passesBefore =
        passesOver(store_, shape_.numbers, given_, k, record.holeLevel, request_.threads);
    record.passesAfter =
        passesOver(store_, shape_.numbers, found, k, record.holeLevel, request_.threads);
    phases_.judging += secondsSince(passesStarted);
    for (const auto* passes : {&record.passesBefore, &record.passesAfter}) {
        for (const WheelPass& pass : *passes) {
            judgingThreads_ = std::max(judgingThreads_,
                                       wheel::analysisPassThreads(request_.threads, pass.subsets));
        }
    }
}

void Flow::run(WheelRun& run) {
    WheelRecord& record = run.record;
    record.programName = game_.programName;
    record.game = game_.gameLabel;
    record.task = request_.task;
    record.hits = request_.hits;
    record.drawn = request_.drawn;
    record.lineSize = game_.pickSize;
    record.out = request_.out;
    const bool reads = request_.task != wheel::WheelTask::build;
    record.file = reads ? request_.file : std::string();
    if (!requestFits(run)) {
        return;
    }
    const auto readStarted = std::chrono::steady_clock::now();
    // The clock counts from the run's start: the reading and counting come off its time.
    const auto deadline =
        readStarted + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(request_.seconds));
    if (reads && !readGiven(run, deadline)) {
        return;
    }
    phases_.reading = secondsSince(readStarted);
    if (!shapeFits(run)) {
        return;
    }
    wheel::CheckedWheel checked = search(deadline);
    if (!wheelFits(run, checked)) {
        return;
    }
    record.numberCount = static_cast<std::int64_t>(shape_.numbers.size());
    record.linesBefore = static_cast<std::int64_t>(given_.size()) / game_.pickSize;
    record.linesAfter = checked.search.lineCount;
    record.holesBefore = checked.holesBefore;
    record.holesAfter = checked.holesAfter;
    record.holeLevel = game_.prizeFloor;
    ShownPhases finishing(progress_);
    finishing.say("the game's passes over the lines before and after");
    judgePasses(record, checked.search.lines);
    record.judgingThreads = judgingThreads_;
    record.lowerBound = checked.search.lowerBound;
    record.candidatesScored = checked.search.candidatesScored;
    record.seconds = phases_.search;
    record.threads = checked.search.chains;
    record.timeRanOut = checked.search.timeRanOut;
    record.countsUnbuilt = checked.search.countsUnbuilt;

    asking_ = "the text of the wheel found, " + std::to_string(checked.search.lineCount) + " lines";
    finishing.say("writing " + std::to_string(checked.search.lineCount) + " lines");
    const auto writeStarted = std::chrono::steady_clock::now();
    run.outputs.file(0).write(wheelFileText(checked.search.lines, game_.pickSize));
    phases_.writing = secondsSince(writeStarted);
    record.phases = phases_;
    run.stop = WheelStop::ready;
    // The writing phase shows until the wheel is in its place.
    finishing.keep();
}

}  // namespace

std::string wheelMemorySentence(const std::string& what) {
    return "the memory for " + what + " cannot be had; no wheel was written.";
}

WheelRun runWheelFlow(const Game& game, const WheelRequest& request, AnalysisStore& store,
                      WheelProgressSink* progress, const wheel::WheelSearcher& searcher) {
    // Memory is asked for all through the run; when it is refused, the outputs' temporary
    // files have gone with the run's scope and no output has been touched.
    std::string asking = "the run";
    try {
        WheelRun run;
        Flow(game, request, store, progress, searcher, asking).run(run);
        return run;
    } catch (const wheel::MemoryRefused& refused) {
        asking = refused.what();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {  // a thread of an engine that could not start
    }
    WheelRun refused;
    refused.stop = WheelStop::memoryRefused;
    refused.sentence = wheelMemorySentence(asking);
    return refused;
}

void placeWheel(WheelRun& run, WheelProgressSink* progress) {
    ShownPhases writing(progress);
    const auto placeStarted = std::chrono::steady_clock::now();
    std::string sentence;
    if (!run.outputs.putInPlace(sentence)) {
        run.stop = WheelStop::outputLost;
        run.sentence = std::move(sentence);
        return;
    }
    run.record.phases.writing += secondsSince(placeStarted);
    run.stop = WheelStop::placed;
}

}  // namespace sysproof
