#pragma once

// One check of a system without any window: the file read into the store, the
// estimate, then the game's passes, each timed by the steady clock at high process
// priority. "read file" and "Test data" in the window, `--check` and `--analyze` all
// go through here, and what it found comes back as one CheckRecord.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/numbers_used.h"
#include "core/read_listener.h"
#include "core/read_mode.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "session/check_record.h"
#include "session/system_file.h"
#include "verify/coverage_pass.h"
#include "verify/engine_options.h"
#include "verify/pass_results.h"
#include "verify/work_estimate.h"

namespace sysproof {

// Hears of every pass as it ends, before the next one starts: the window fills its
// column, the headless check moves its progress line on.
class PassListener {
  public:
    virtual ~PassListener() = default;
    virtual void passEnded(int passIndex, const PassRecord& pass) = 0;
};

// A pass's results as numbers that outlive the next pass (the passes share one set of
// result records).
inline PassRecord passRecordOf(int pickSize, int subsetSize, const PassResults& results,
                               double seconds) {
    PassRecord pass;
    pass.size = subsetSize;
    pass.tested = results.testedCount;
    pass.worst.assign(results.worst.begin() + 1, results.worst.begin() + 1 + pickSize);
    if (results.stoppedAtBadSubset()) {
        pass.firstBad.assign(results.firstBad.begin() + 1,
                             results.firstBad.begin() + 1 + subsetSize);
    }
    pass.seconds = seconds;
    return pass;
}

template <class P>
PassRecord passRecordOf(int subsetSize, const PassResults& results, double seconds) {
    return passRecordOf(P::pickSize, subsetSize, results, seconds);
}

// Reads path into the store (emptied first): the counts, without the estimate. Store is
// a built-in game's SystemStore<P> or a run-time game's GrowingSystemStore.
template <class Store>
CheckRecord readSystemRecord(const std::string& path, std::string shownPath, Store& store,
                             ReadListener& listener, ReadMode mode = ReadMode::byLines,
                             ReadDeadline deadline = {}) {
    store.reset();
    CheckRecord record;
    record.file = std::move(shownPath);
    record.stats = readSystemFile(path, store, listener, mode, deadline);
    // A read error part-way leaves only some of the file's lines: none is kept, as for a
    // file that could not be opened, so nothing is tested or counted from them.
    if (!record.stats.readFailure.empty()) {
        store.reset();
    }
    record.lineCount = store.lineCount();
    record.highestNumber = store.highestNumber();
    record.numbersUsed = numbersUsed(store.lines(), store.poolSize());
    return record;
}

// Reads path into the store (emptied first) and estimates the passes in the seconds of
// the engine they will use. shownPath is how the record names the file.
template <class P>
CheckRecord readCheckedSystem(const std::string& path, std::string shownPath, SystemStore<P>& store,
                              ReadListener& listener, const EngineOptions& engine,
                              ReadMode mode = ReadMode::byLines) {
    CheckRecord record = readSystemRecord(path, std::move(shownPath), store, listener, mode);
    if (record.hasSystem()) {
        record.estimate = computeWorkEstimate<P>(record.lineCount, record.highestNumber, engine);
    }
    return record;
}

// The passes of passSizes on lines over 1..highest, or none without a system
// (highest <= 0); runPass(j, results) runs one, on results already reset.
// The priority is raised only around the passes themselves: the clock readings sit just
// inside it and the listener's work just outside, so the passes alone run at high
// priority.
template <class ResetResults, class RunPass>
std::vector<PassRecord> runTimedPasses(std::span<const int> passSizes, int pickSize,
                                       std::int32_t highest, ProcessPort& process,
                                       PassListener* listener, ResetResults&& resetResults,
                                       RunPass&& runPass) {
    std::vector<PassRecord> passes;
    if (highest <= 0) {
        return passes;
    }
    PassResults results;
    for (std::size_t pass = 0; pass < passSizes.size(); ++pass) {
        const int subsetSize = passSizes[pass];
        resetResults(results);
        process.setPriorityClass(PriorityClass::High);
        // Steady, not the time of day: midnight or a clock put back during a pass must
        // not change the time it shows.
        const double start = process.steadySeconds();
        runPass(subsetSize, results);
        const double end = process.steadySeconds();
        process.setPriorityClass(PriorityClass::Normal);

        passes.push_back(passRecordOf(pickSize, subsetSize, results, end - start));
        if (listener != nullptr) {
            listener->passEnded(static_cast<int>(pass), passes.back());
        }
    }
    return passes;
}

// The game's passes on the stored system, or none without one (highestNumber <= 0).
template <class P>
std::vector<PassRecord> runCheckPasses(const SystemStore<P>& store, ProcessPort& process,
                                       const EngineOptions& engine, PassListener* listener) {
    return runTimedPasses(
        P::passSizes, P::pickSize, store.highestNumber(), process, listener,
        [](PassResults& results) { resetPassResults<P>(results); },
        [&](int subsetSize, PassResults& results) {
            runCoveragePass<P>(subsetSize, store.lines(), store.highestNumber(), results, engine);
        });
}

// The two steps of a check kept together, as the window takes them: a read, then
// perhaps the passes on what it read. Code above the session sees only this, and the
// game as a run-time value; the game's compiled engine sits behind it.
class CheckSession {
  public:
    virtual ~CheckSession() = default;

    virtual const Game& game() const = 0;
    // An empty store and nothing read.
    virtual void clear() = 0;
    // Reads path into the store; shownPath is how the record names the file.
    virtual const CheckRecord& read(const std::string& path, std::string shownPath,
                                    ReadListener& listener) = 0;
    // "Test data": the passes on the system in the store, or none without one.
    virtual const CheckRecord& runPasses(PassListener* listener) = 0;
    virtual const CheckRecord& record() const = 0;
    // Nothing stored and no highest number, as after clear(); a read started from inside
    // the open-file dialog may have filled the store since.
    virtual bool storeEmpty() const = 0;
    // A system with a valid line is in the store, whoever put it there.
    virtual bool storeHoldsSystem() const = 0;
    // Why the last read's system cannot be checked although it was read: a store that
    // could not hold the whole file. "" when it can (always in a built-in game, whose
    // store holds every different line the game has).
    virtual std::string storeShortfall() const { return ""; }

    // How the next reads take the file: by lines unless a command line asks for the
    // stream of fields. The window never does.
    void setReadMode(ReadMode mode) { readMode_ = mode; }

  protected:
    ReadMode readMode_ = ReadMode::byLines;
};

// The session of one compiled game over a store of the caller's, which outlives it.
template <class P>
class GameCheckSession final : public CheckSession {
  public:
    GameCheckSession(SystemStore<P>& store, ProcessPort& process, const EngineOptions& engine)
        : store_(store), process_(process), engine_(engine) {}

    const Game& game() const override { return game_; }

    void clear() override {
        store_.reset();
        record_ = CheckRecord{};
    }

    const CheckRecord& read(const std::string& path, std::string shownPath,
                            ReadListener& listener) override {
        record_ =
            readCheckedSystem(path, std::move(shownPath), store_, listener, engine_, readMode_);
        return record_;
    }

    const CheckRecord& runPasses(PassListener* listener) override {
        record_.passes = runCheckPasses(store_, process_, engine_, listener);
        return record_;
    }

    const CheckRecord& record() const override { return record_; }
    bool storeEmpty() const override {
        return store_.lineCount() == 0 && store_.highestNumber() == 0;
    }
    bool storeHoldsSystem() const override { return store_.highestNumber() > 0; }

  private:
    static constexpr Game game_ = gameOf<P>();
    SystemStore<P>& store_;
    ProcessPort& process_;
    EngineOptions engine_;
    CheckRecord record_;
};

}  // namespace sysproof
