#pragma once

// One check of a system without any window: the file read into the store, the
// estimate, then the game's passes, each timed by the steady clock at high process
// priority. "read file" and "Test data" in the window, `--check` and `--analyze` all
// go through here, and what it found comes back as one CheckRecord.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers_used.h"
#include "core/read_listener.h"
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
template <class P>
PassRecord passRecordOf(int subsetSize, const PassResults& results, double seconds) {
    PassRecord pass;
    pass.size = subsetSize;
    pass.tested = results.testedCount;
    pass.worst.assign(results.worst.begin() + 1, results.worst.begin() + 1 + P::pickSize);
    if (results.stoppedAtBadSubset()) {
        pass.firstBad.assign(results.firstBad.begin() + 1,
                             results.firstBad.begin() + 1 + subsetSize);
    }
    pass.seconds = seconds;
    return pass;
}

// Reads path into the store (emptied first) and estimates the passes in the seconds of
// the engine they will use. shownPath is how the record names the file.
template <class P>
CheckRecord readCheckedSystem(const std::string& path, std::string shownPath, SystemStore<P>& store,
                              ReadListener& listener, const EngineOptions& engine) {
    store.reset();
    CheckRecord record;
    record.file = std::move(shownPath);
    record.stats = readSystemFile(path, store, listener);
    record.lineCount = store.lineCount();
    record.highestNumber = store.highestNumber();
    record.numbersUsed = numbersUsed<P>(store.lines());
    if (record.hasSystem()) {
        record.estimate = computeWorkEstimate<P>(record.lineCount, record.highestNumber, engine);
    }
    return record;
}

// The game's passes on the stored system, or none without one (highestNumber <= 0).
// The priority is raised only around the passes themselves: the clock readings sit just
// inside it and the listener's work just outside, so the passes alone run at high
// priority.
template <class P>
std::vector<PassRecord> runCheckPasses(const SystemStore<P>& store, ProcessPort& process,
                                       const EngineOptions& engine, PassListener* listener) {
    std::vector<PassRecord> passes;
    if (store.highestNumber() <= 0) {
        return passes;
    }
    PassResults results;
    for (std::size_t pass = 0; pass < P::passSizes.size(); ++pass) {
        const int subsetSize = P::passSizes[pass];
        resetPassResults<P>(results);
        process.setPriorityClass(PriorityClass::High);
        // Steady, not the time of day: midnight or a clock put back during a pass must
        // not change the time it shows.
        const double start = process.steadySeconds();
        runCoveragePass<P>(subsetSize, store.lines(), store.highestNumber(), results, engine);
        const double end = process.steadySeconds();
        process.setPriorityClass(PriorityClass::Normal);

        passes.push_back(passRecordOf<P>(subsetSize, results, end - start));
        if (listener != nullptr) {
            listener->passEnded(static_cast<int>(pass), passes.back());
        }
    }
    return passes;
}

// The two steps of a check kept together, as the window takes them: a read, then
// perhaps the passes on what it read. Everything is owned by the caller and outlives
// the session.
template <class P>
class CheckSession {
  public:
    CheckSession(SystemStore<P>& store, ProcessPort& process, const EngineOptions& engine)
        : store_(store), process_(process), engine_(engine) {}

    // An empty store and nothing read.
    void clear() {
        store_.reset();
        record_ = CheckRecord{};
    }

    const CheckRecord& read(const std::string& path, std::string shownPath,
                            ReadListener& listener) {
        record_ = readCheckedSystem(path, std::move(shownPath), store_, listener, engine_);
        return record_;
    }

    // On the system in the store, whether read here or put there by the caller.
    const CheckRecord& runPasses(PassListener* listener) {
        record_.passes = runCheckPasses(store_, process_, engine_, listener);
        return record_;
    }

    const CheckRecord& record() const { return record_; }
    const SystemStore<P>& store() const { return store_; }
    const EngineOptions& engine() const { return engine_; }

  private:
    SystemStore<P>& store_;
    ProcessPort& process_;
    EngineOptions engine_;
    CheckRecord record_;
};

}  // namespace sysproof
