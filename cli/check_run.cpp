/*
 * Runs a check without a window, from file to exit status. runCheck reads the file and runs the
 * passes, renderCheck picks the one format to write, and writeAnswer sends it out;
 * runHeadlessCheck joins the three. Failures of the read or the store stop the run with a message
 * on err and nothing on out. During the passes a counter and the engine's progress feed the
 * optional ticker line.
 */
#include "cli/check_run.h"

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include "cli/check_csv.h"
#include "cli/check_json.h"
#include "cli/check_report.h"
#include "cli/progress_ticker.h"
#include "core/silent_read_listener.h"
#include "ui/layout.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "ui/window_texts.h"

namespace sysproof {
namespace {

// Counts the passes that have ended, for the progress line's thread.
class PassCounter final : public PassListener {
  public:
    void passEnded(int, const PassRecord&) override {
        // Relaxed order is enough because the count is all that is shared here; no other data is
        // published through it.
        ended_.fetch_add(1, std::memory_order_relaxed);
    }
    const std::atomic<int>& ended() const { return ended_; }

  private:
    std::atomic<int> ended_{0};
};

}  // namespace

int writeAnswer(std::string_view programName, const std::string& answer, int status,
                HeadlessStreams streams, const std::string& after) {
    // The flush comes before the test: a full disk may show only when buffered text is pushed out,
    // and without it the loss would pass for success.
    streams.out << answer << after << std::flush;
    if (!streams.out) {
        streams.err << programName << ": the answer could not be written to standard output.\n";
        return exitOutputLost;
    }
    return status;
}

CheckRun runCheck(const CheckOptions& options, CheckSession& session, const PassProgress& progress,
                  HeadlessStreams streams) {
    const Game& game = session.game();

    // As "Open with" does: FILE is opened by the name given and shown by its full path.
    SilentReadListener listener;
    const CheckRecord& read =
        session.read(options.file, absoluteSystemPath(options.file), listener);
    if (read.stats.failed()) {
        streams.err << game.programName << ": " << readFailureSentence(read.file, read.stats)
                    << "\n";
        return CheckRun{nullptr, exitWrongUse};
    }
    if (const std::string shortfall = session.storeShortfall(); !shortfall.empty()) {
        streams.err << game.programName << ": " << shortfall << "\n";
        return CheckRun{nullptr, exitStoreUnavailable};
    }

    if (read.hasSystem()) {
        // counter is declared first so that it outlives the ticker, which is given its count to
        // watch.
        PassCounter counter;
        std::optional<ProgressTicker> ticker;
        if (streams.progressLine) {
            ticker.emplace(streams.err, progress, counter.ended(),
                           static_cast<int>(game.passSizes.size()), ProgressTicker::Timing{});
        }
        session.runPasses(&counter);
    }
    // The pointer leads into the session, so it must not be used after the session is gone. A file
    // with no system also ends here, with no pass run; the caller tells it by hasSystem().
    return CheckRun{&session.record(), exitChecked};
}

std::string renderCheck(const CheckOptions& options, const Game& game, const CheckRecord& record,
                        CheckJsonExtras extras) {
    // csv is tested first, so it wins if json is set too.
    if (options.csv) {
        return checkCsv(game, record);
    }
    if (options.json && extras == CheckJsonExtras::gameRules) {
        return checkJsonWithRules(game, record);
    }
    if (options.json) {
        const std::optional<WindowLayout> layout = mainWindowLayout(game);
        return checkJson(game, record,
                         layout ? windowTexts(*layout, game, record)
                                : std::vector<std::pair<int, std::string>>{});
    }
    return checkReport(game, record);
}

int runHeadlessCheck(const CheckOptions& options, CheckSession& session,
                     const PassProgress& progress, HeadlessStreams streams,
                     CheckJsonExtras extras) {
    const CheckRun run = runCheck(options, session, progress, streams);
    if (run.record == nullptr) {
        return run.failure;
    }
    const Game& game = session.game();
    if (options.csv) {
        // A spreadsheet's rows have no room for what the read found amiss (skipped lines,
        // no valid line): it is said on err, as the report would say it.
        const CheckRecord& record = *run.record;
        if (const std::string said =
                readOutcomeMessage(record.file, record.stats, record.hasSystem(), gameWords(game));
            !said.empty()) {
            streams.err << game.programName << ": " << said << "\n";
        }
    }
    // A check that found no valid line still writes its answer and then ends with exitNoValidLine;
    // a failed write replaces either status.
    return writeAnswer(game.programName, renderCheck(options, game, *run.record, extras),
                       run.record->hasSystem() ? exitChecked : exitNoValidLine, streams);
}

}  // namespace sysproof
