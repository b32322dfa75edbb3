#pragma once

// A whole pass by the moment walk: count tables built once, the subsets split into
// tasks by their first numbers, tasks handed out in order to the workers, and the
// task outcomes reduced in order. The earliest bad subset wins, and a task after a
// known bad one is not started or is given up; the worst is the first minimum because
// each task keeps its own first minimum and the reduction keeps the earlier on ties.

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/fast/outcome.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/fast/walker.h"
#include "verify/fast/workers.h"
#include "verify/pass_progress.h"

namespace sysproof::fast {

template <int J>
struct MomentPassResult {
    bool bad = false;
    // The first bad subset, or the first worst one when there is no bad subset.
    std::int32_t subset[J] = {};
};

// Every prefix of taskDepth numbers that starts some j-subset of 1..T, in order.
template <class P, int J>
std::vector<std::array<std::int32_t, PassShape<P, J>::taskDepth>> taskPrefixes(int highest) {
    constexpr int depth = PassShape<P, J>::taskDepth;
    std::vector<std::array<std::int32_t, depth>> prefixes;
    for (int c1 = 1; c1 <= highest - J + 1; ++c1) {
        if constexpr (depth == 1) {
            prefixes.push_back({c1});
        } else {
            for (int c2 = c1 + 1; c2 <= highest - J + 2; ++c2) {
                prefixes.push_back({c1, c2});
            }
        }
    }
    return prefixes;
}

// Subsets of the pass that start with the prefix.
template <int J, std::size_t Depth>
std::int64_t taskSubsets(const std::array<std::int32_t, Depth>& prefix, int highest) {
    return binomial(highest - prefix[Depth - 1], J - static_cast<int>(Depth));
}

inline void lowerTo(std::atomic<int>& value, int candidate) {
    int seen = value.load(std::memory_order_relaxed);
    while (candidate < seen && !value.compare_exchange_weak(seen, candidate)) {
    }
}

template <class P, int J, class Count>
bool runMomentPassWith(const LinesView& lines, int highest, int threads, std::int64_t soloSubsets,
                       PassProgress* progress, MomentPassResult<J>& result) {
    using Walker = MomentWalker<P, J, Count>;
    using Outcome = TaskOutcome<P, J>;

    CountTables<P, J, Count> tables;
    if (!tables.allocate(lines.count, highest)) {
        return false;
    }
    // Counting is increments all over fresh pages: each thread takes a slice of the
    // tables, when there are enough lines to pay for the threads. Parts are taken from
    // a counter, so a thread that does not start leaves no part undone.
    const int countingParts = std::min<std::int32_t>(threads, 1 + lines.count / 1024);
    std::atomic<int> nextPart{0};
    auto count = [&](int) {
        for (int part = nextPart++; part < countingParts; part = nextPart++) {
            tables.countShare(lines, part, countingParts);
        }
    };
    runOnWorkers(countingParts, count);
    tables.finish();

    const auto prefixes = taskPrefixes<P, J>(highest);
    const int taskCount = static_cast<int>(prefixes.size());
    std::vector<Outcome> outcomes(prefixes.size());

    std::atomic<int> nextTask{0};
    std::atomic<int> abandonAfter{INT_MAX};
    const int workers = threads < taskCount ? threads : taskCount;
    std::vector<std::unique_ptr<Walker>> walkers;
    for (int w = 0; w < workers; ++w) {
        walkers.push_back(std::make_unique<Walker>(tables, highest, abandonAfter, progress));
    }

    // Walks tasks in order until they run out, a bad subset makes the rest pointless,
    // or (when given) the tasks taken add up to `enough` subsets.
    auto walkTasks = [&](Walker& walker, std::int64_t enough) {
        std::int64_t taken = 0;
        while (taken < enough) {
            const int task = nextTask.fetch_add(1, std::memory_order_relaxed);
            // Tasks come out in order, so once one lies past a bad subset all do.
            if (task >= taskCount || task > abandonAfter.load(std::memory_order_relaxed)) {
                return false;
            }
            walker.runTask(task, prefixes[task].data(), outcomes[task]);
            if (outcomes[task].state == Outcome::State::Bad) {
                lowerTo(abandonAfter, task);
            }
            taken += taskSubsets<J>(prefixes[task], highest);
        }
        return true;
    };
    // The calling thread takes the first tasks alone: a pass that meets a bad subset
    // early is over before other threads would even have started.
    if (walkTasks(*walkers[0], soloSubsets)) {
        auto work = [&](int w) { walkTasks(*walkers[w], INT64_MAX); };
        runOnWorkers(workers, work);
    }

    const Outcome* worst = nullptr;
    for (const Outcome& outcome : outcomes) {
        if (outcome.state == Outcome::State::Bad) {
            result.bad = true;
            std::copy(outcome.subset, outcome.subset + J, result.subset);
            return true;
        }
        // Tasks are given up only after a bad one, so every task before it ran to its end.
        assert(outcome.state == Outcome::State::Clean);
        if (worst == nullptr ||
            momentsBefore<PassShape<P, J>::momentCount>(outcome.worst, worst->worst)) {
            worst = &outcome;
        }
    }
    result.bad = false;
    std::copy(worst->subset, worst->subset + J, result.subset);
    return true;
}

// The calling thread walks the first soloSubsets subsets alone, then shares the rest
// with threads - 1 others. Counts are 16 bits wide unless the lines are too many or
// wideCounts asks for 32. Returns false when the working memory cannot be had;
// nothing was decided then.
template <class P, int J>
bool runMomentPass(const LinesView& lines, int highest, int threads, std::int64_t soloSubsets,
                   bool wideCounts, PassProgress* progress, MomentPassResult<J>& result) {
    if (!wideCounts && lines.count <= std::numeric_limits<std::uint16_t>::max()) {
        return runMomentPassWith<P, J, std::uint16_t>(lines, highest, threads, soloSubsets,
                                                      progress, result);
    }
    return runMomentPassWith<P, J, std::int32_t>(lines, highest, threads, soloSubsets, progress,
                                                 result);
}

}  // namespace sysproof::fast
