/*
 * Carries one wheel command from its options to an exit status. The flow searches first, the
 * answer is rendered next, and only then is the wheel placed, so a failure on the way is reported
 * before any placing. Each step may change how the run stopped, which is why the run is asked anew
 * after each. Progress and failure sentences share the error stream, so the progress line has to
 * be wiped before a sentence is printed.
 */
#include "cli/wheel_run.h"

#include <optional>
#include <ostream>
#include <string>

#include "cli/wheel_report.h"
#include "session/wheel_flow.h"
#include "ui/exit_status.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"

namespace sysproof {

namespace {

// The run's phases on a terminal: one line, written over, wiped when they end.
class WheelProgressLine final : public WheelProgressSink {
  public:
    explicit WheelProgressLine(std::ostream& out) : out_(out) {}
    // Wipes the line on every way out of the scope, an exception included. A second wipe does
    // nothing, because the width is zero by then.
    ~WheelProgressLine() override { phasesEnded(); }

    void progress(const wheel::WheelProgress& progress) override {
        // A best of zero lines means none is known yet and shows as "-".
        show("lines " + std::to_string(progress.lines) + ", best " +
             (progress.bestLines > 0 ? std::to_string(progress.bestLines) : "-") + ", holes left " +
             std::to_string(progress.holes));
    }

    void phase(const std::string& name) override { show(name + "..."); }

    void phasesEnded() override {
        if (width_ > 0) {
            out_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
            width_ = 0;
        }
    }

  private:
    // Pads a shorter text with spaces so that no tail of the last one stays visible. After 30
    // characters, a text of 22 gets 8 spaces and the width stays 30; it falls back to zero only
    // when the line is wiped.
    void show(std::string line) {
        if (line.size() < width_) {
            line += std::string(width_ - line.size(), ' ');
        }
        width_ = line.size();
        out_ << '\r' << line << std::flush;
    }

    std::ostream& out_;
    std::size_t width_ = 0;
};

// The switch has no default, so a compiler can point out a new stop that lacks a status. The
// return after it covers a value outside the enumeration.
int exitStatusOf(WheelStop stop) {
    switch (stop) {
        case WheelStop::ready:
        case WheelStop::placed:
            return exitChecked;
        case WheelStop::wrongRequest:
        case WheelStop::readFailed:
            return exitWrongUse;
        case WheelStop::storeShort:
        case WheelStop::memoryRefused:
            return exitStoreUnavailable;
        case WheelStop::outOfTime:
            return exitNoWheelInTime;
        case WheelStop::judgeRefused:
            return exitWheelRefused;
        case WheelStop::outputLost:
            return exitOutputLost;
    }
    return exitWrongUse;
}

std::string answerOf(const Game& game, const WheelOptions& options, const WheelRecord& record) {
    return options.json ? wheelJson(game, record) : wheelReport(game, record);
}

}  // namespace

std::string wheelStopSentence(const WheelRun& run) {
    if (run.stop == WheelStop::readFailed) {
        return readFailureSentence(run.record.file, run.record.read);
    }
    return run.sentence;
}

int runHeadlessWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
                     HeadlessStreams streams, const wheel::WheelSearcher& searcher) {
    WheelRequest request = options;
    // A build reads no file, so there is no path to resolve.
    if (request.task != wheel::WheelTask::build) {
        request.file = absoluteSystemPath(options.file);
    }
    std::optional<WheelProgressLine> line;
    if (streams.progressLine) {
        line.emplace(streams.err);
    }
    // Null when no progress line is wanted; the flow and the placing both get this same pointer.
    WheelProgressSink* shown = line ? &*line : nullptr;
    WheelRun run = runWheelFlow(game, request, store, shown, searcher);
    std::string answer;
    if (run.found()) {
        // Everything the answer needs is had before the wheel takes its place.
        try {
            answer = answerOf(game, options, run.record);
        } catch (const std::bad_alloc&) {
            // The prepared outputs are dropped, and the stop and its sentence are set together, so
            // the common failure branch below reports this like any other stop.
            run.outputs.discard();
            run.stop = WheelStop::memoryRefused;
            run.sentence = wheelMemorySentence("the answer");
        }
    }
    if (run.found()) {
        placeWheel(run, shown);
    }
    if (!run.found()) {
        line.reset();  // wiped before the sentence
        streams.err << game.programName << ": " << wheelStopSentence(run) << "\n";
        return exitStatusOf(run.stop);
    }
    // The answer again, now with the seconds the writing took (a few short strings); the
    // one had before stands where even that cannot be had.
    try {
        // If rendering throws, the assignment never happens and the earlier text stays whole. The
        // wheel is already placed here, so this must not turn into a failure.
        answer = answerOf(game, options, run.record);
    } catch (const std::bad_alloc&) {
    }
    return writeAnswer(game.programName, answer, exitChecked, streams,
                       run.outputs.takeStandardOutput());
}

}  // namespace sysproof
