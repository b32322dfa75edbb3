#pragma once

// A whole pass of the check by the moment walk: count tables built once, the subsets
// split into tasks by their first numbers, tasks handed out in order to the workers,
// and the task outcomes reduced in order. The earliest bad subset wins, and a task
// after a known bad one is not started or is given up; the worst is the first minimum
// because each task keeps its own first minimum and the reduction keeps the earlier on
// ties.

#include <algorithm>
#include <atomic>
#include <cassert>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/system_store.h"
#include "verify/fast/outcome.h"
#include "verify/fast/probe.h"
#include "verify/fast/shape.h"
#include "verify/fast/stop_at_first_bad.h"
#include "verify/fast/tables.h"
#include "verify/fast/tasks.h"
#include "verify/fast/walker.h"
#include "verify/fast/workers.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"

namespace sysproof::fast {

template <int J>
struct MomentPassResult {
    bool bad = false;
    // The first bad subset, or the first worst one when there is no bad subset.
    std::int32_t subset[J] = {};
};

inline void lowerTo(std::atomic<int>& value, int candidate) {
    int seen = value.load(std::memory_order_relaxed);
    while (candidate < seen && !value.compare_exchange_weak(seen, candidate)) {
    }
}

// The first bad task's subset, or else the first worst of all tasks.
template <class P, int J>
void reduceOutcomes(const std::vector<TaskOutcome<P, J>>& outcomes, MomentPassResult<J>& result) {
    using Outcome = TaskOutcome<P, J>;
    const Outcome* worst = nullptr;
    for (const Outcome& outcome : outcomes) {
        if (outcome.state == Outcome::State::Bad) {
            result.bad = true;
            std::copy(outcome.subset, outcome.subset + J, result.subset);
            return;
        }
        // Tasks are given up only after a bad one, so every task before it ran to its end.
        assert(outcome.state == Outcome::State::Clean);
        if (worst == nullptr ||
            momentsBefore<StopAtFirstBad<P, J>::momentCount>(outcome.worst, worst->worst)) {
            worst = &outcome;
        }
    }
    result.bad = false;
    std::copy(worst->subset, worst->subset + J, result.subset);
}

// How a pass of the moment walk came out.
enum class MomentPassEnd {
    Walked,    // the walk decided: the result holds the subset
    Probed,    // the probe on the calling thread ended the pass first: it wrote the results
    NoMemory,  // the tables could not be had; nothing was decided
};

// What the calling thread does besides its share of the counting and the walk: a probe
// that may end the pass before the tables are ready (verify/fast/probe.h).
template <class P, int J>
struct ProbeOnTheSide {
    SweepProbe<P, J>* probe = nullptr;  // null: no probe
    std::int64_t budget = 0;
    PassResults* results = nullptr;
};

template <class P, int J, class Count>
MomentPassEnd runMomentPassWith(const LinesView& lines, int highest, int threads,
                                const ProbeOnTheSide<P, J>& side, PassProgress* progress,
                                MomentPassResult<J>& result) {
    using Walker = MomentWalker<P, J, Count, StopAtFirstBad<P, J>>;
    using Shape = PassShape<P, J, P::prizeFloor>;

    CountTables<P, J, Shape::low, Count> tables;
    if (!tables.allocate(lines.count, highest, identityRanks<P>)) {
        return MomentPassEnd::NoMemory;
    }
    const TaskList tasks(J, highest, Shape::taskDepth);
    const int workers = std::max(1, std::min(threads, tasks.count()));
    TableCount<decltype(tables)> count(tables, lines, workers);
    std::vector<TaskOutcome<P, J>> outcomes(static_cast<std::size_t>(tasks.count()));
    std::atomic<int> nextTask{0};
    std::atomic<int> abandonAfter{INT_MAX};
    // Each worker makes its walk on its own thread; one without the memory for it leaves
    // its tasks to the others.
    std::vector<std::unique_ptr<Walker>> walkers(static_cast<std::size_t>(workers));
    std::atomic<bool> probed{false};

    PassTimeline* const timeline = progress != nullptr ? progress->timeline : nullptr;
    if (timeline != nullptr) {
        timeline->begin(workers);
    }
    auto work = [&](int w) {
        if (w == 0 && side.probe != nullptr && side.probe->run(side.budget, *side.results)) {
            // The probe ended the pass: every walk stops at its next sweep.
            probed = true;
            abandonAfter = -1;
            count.callOff();
            return;
        }
        try {
            walkers[w] = std::make_unique<Walker>(tables, highest, progress, abandonAfter, highest);
        } catch (const std::bad_alloc&) {
            walkers[w].reset();
        }
        if (!count.countThenWait() || walkers[w] == nullptr) {
            return;
        }
        Walker& walker = *walkers[w];
        if (timeline != nullptr) {
            timeline->began(w);
        }
        for (int task = nextTask++; task < tasks.count(); task = nextTask++) {
            // Tasks come out in order, so once one lies past a bad subset all do.
            if (task > abandonAfter.load(std::memory_order_relaxed)) {
                break;
            }
            walker.policy().beginTask();
            const WalkStopKind stop = walker.runTask(task, tasks.prefix(task), tasks.depth());
            walker.policy().endTask(stop, outcomes[task]);
            if (stop == WalkStopKind::Stopped) {
                lowerTo(abandonAfter, task);
            }
        }
        if (timeline != nullptr) {
            timeline->ended(w);
        }
    };
    runOnWorkers(workers, work);
    if (probed) {
        return MomentPassEnd::Probed;
    }
    if (nextTask.load() == 0) {
        return MomentPassEnd::NoMemory;  // no worker had the memory to walk
    }
    reduceOutcomes<P, J>(outcomes, result);
    return MomentPassEnd::Walked;
}

// Counts are 16 bits wide unless the lines are too many for them or for the sums of
// their rows, or wideCounts asks for 32.
template <class P, int J>
MomentPassEnd runMomentPass(const LinesView& lines, int highest, int threads,
                            const ProbeOnTheSide<P, J>& side, bool wideCounts,
                            PassProgress* progress, MomentPassResult<J>& result) {
    using NarrowWalker = MomentWalker<P, J, std::uint16_t, StopAtFirstBad<P, J>>;
    if (!wideCounts && lines.count <= std::numeric_limits<std::uint16_t>::max() &&
        NarrowWalker::rowSumsFitSixteenBits(lines)) {
        return runMomentPassWith<P, J, std::uint16_t>(lines, highest, threads, side, progress,
                                                      result);
    }
    return runMomentPassWith<P, J, std::int32_t>(lines, highest, threads, side, progress, result);
}

}  // namespace sysproof::fast
