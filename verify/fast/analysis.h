#pragma once

// The fast analysis of one pass: count tables built once, the subsets split into
// tasks by their first numbers, tasks handed out in order to the workers, each
// worker adding to its own tally, and the holes handed on in order
// (verify/fast/ordered_hole_writer.h).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/pass_tally.h"
#include "verify/analysis/reference_analysis.h"
#include "verify/analysis/win_counter.h"
#include "verify/engine_options.h"
#include "verify/fast/ordered_hole_writer.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"
#include "verify/fast/tally_every_set.h"
#include "verify/fast/tasks.h"
#include "verify/fast/walker.h"
#include "verify/fast/workers.h"
#include "verify/pass_threads.h"

namespace sysproof::fast {

// The tallies of the workers that ran, added into the first, and the tasks' holes.
template <class P, int J>
void reduceAnalysis(std::vector<std::unique_ptr<PassTally<P, J>>>& tallies,
                    const std::vector<AnalysisTaskHoles<J>>& holes, int v,
                    AnalysisPassResult& result) {
    result.size = J;
    result.subsets = binomial(v, J);
    PassTally<P, J>* total = nullptr;
    for (std::unique_ptr<PassTally<P, J>>& tally : tallies) {
        if (tally == nullptr) {
            continue;
        }
        if (total == nullptr) {
            total = tally.get();
        } else {
            total->merge(*tally);
        }
    }
    total->report(result);
    for (const AnalysisTaskHoles<J>& task : holes) {
        result.holes += task.count;
        for (const auto& hole : task.first) {
            if (result.firstHoles.size() < static_cast<std::size_t>(listedHoleCount)) {
                result.firstHoles.emplace_back(hole.begin(), hole.end());
            }
        }
    }
}

// With the top of a pickSize pass kept as sorted line keys, the lines equal to each
// subset need no walk: a run of m equal keys is one subset with m equal lines, and every
// other subset has none.
template <class Tables>
void tallyEqualLines(const Tables& tables, std::int64_t subsets, WinCounter& top) {
    const auto* keys = tables.topKeys();
    const std::int32_t count = tables.topCount();
    std::int64_t distinct = 0;
    for (std::int32_t r = 0; r < count;) {
        std::int32_t end = r + 1;
        while (end < count && keys[end] == keys[r]) {
            ++end;
        }
        top.add(end - r);
        ++distinct;
        r = end;
    }
    // Subsets per pass fit 32 bits (verify/fast/engine_support.h).
    top.denseData()[0] += static_cast<std::uint32_t>(subsets - distinct);
}

// Memory refused in the middle of a walk: some holes may have reached the sink, so the
// literal analysis cannot take the pass over; the refusal goes to the caller.
struct WalkMemoryRefused : std::bad_alloc {
    const char* what() const noexcept override { return "memory refused during a walk"; }
};

template <class P, int J, class Count>
bool analyzePassWith(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                     const EngineOptions& options, int threads, AnalysisPassResult& result) {
    using Policy = TallyEverySet<P, J, Count>;
    using Shape = PassShape<P, J, Policy::lowMoment>;
    using Walker = MomentWalker<P, J, Count, Policy>;
    const int v = numbers.size();
    CountTables<P, J, Shape::low, Count> tables;
    if (!tables.allocate(lines.count, v, numbers.rankOf)) {
        return false;
    }
    HoleSink* const sink = options.holes;
    const bool topFromKeys = tables.keyed() && PassLevels<P, J>::count > 0;
    const TaskList tasks(J, v, sink != nullptr ? Shape::holeTaskDepth : Shape::taskDepth);
    const TaskRun run = taskShare(tasks, options.share.part, options.share.parts);
    const int workers = std::max(1, std::min(threads, run.end - run.begin));
    TableCount<decltype(tables)> count(tables, lines, workers);
    std::vector<AnalysisTaskHoles<J>> holes(static_cast<std::size_t>(tasks.count()));
    // Each worker makes its own tally and walk on its own thread: with many threads,
    // clearing their counters one after another on this thread delays every start.
    std::vector<std::unique_ptr<PassTally<P, J>>> tallies(static_cast<std::size_t>(workers));
    OrderedHoleWriter writer(sink, run.end, workers, run.begin);
    auto rowsOf = [&](int task) -> HoleRowBuffer& { return holes[task].rows; };

    std::atomic<int> nextTask{run.begin};
    std::atomic<bool> walkRefused{false};
    PassTimeline* const timeline =
        options.progress != nullptr ? options.progress->timeline : nullptr;
    if (timeline != nullptr) {
        timeline->begin(workers);
    }
    // The threads start once: they make their tallies and walks (whose counters they
    // clear while the others count), count the tables, then walk.
    auto work = [&](int w) {
        std::unique_ptr<Walker> walker;
        try {
            tallies[w] = std::make_unique<PassTally<P, J>>(lines.count);
            walker =
                std::make_unique<Walker>(tables, v, options.progress, numbers, options.holeLevel,
                                         sink != nullptr, topFromKeys, *tallies[w]);
        } catch (const std::bad_alloc&) {
            walker.reset();
        }
        count.countThenWait();
        if (walker == nullptr) {
            // The others share this worker's tasks out; the pass still comes out whole.
            tallies[w].reset();
            return;
        }
        if (timeline != nullptr) {
            timeline->began(w);
        }
        try {
            for (int task = nextTask++; task < run.end && !walkRefused.load(); task = nextTask++) {
                writer.awaitTurn(task);
                walker->policy().beginTask(holes[task]);
                walker->runTask(task, tasks.prefix(task), tasks.depth());
                walker->policy().endTask();
                writer.finished(task, rowsOf);
            }
            walker->policy().endWalk();
        } catch (const std::bad_alloc&) {
            walkRefused.store(true);
            writer.abandon();  // no worker waits for this one's task
        }
        if (timeline != nullptr) {
            timeline->ended(w);
        }
    };
    runOnWorkers(workers, work);
    if (walkRefused.load()) {
        throw WalkMemoryRefused();
    }
    const bool tallied = std::any_of(tallies.begin(), tallies.end(),
                                     [](const auto& tally) { return tally != nullptr; });
    if (nextTask < run.end || !tallied) {
        return false;  // no worker had the memory to walk
    }
    if (topFromKeys && options.share.part == 0) {
        // Every subset of the pass at once, so in the first share only.
        // Into any tally: they are all added up.
        for (std::unique_ptr<PassTally<P, J>>& tally : tallies) {
            if (tally != nullptr) {
                tallyEqualLines(tables, binomial(v, J), tally->wins(0));
                break;
            }
        }
    }
    try {
        reduceAnalysis<P, J>(tallies, holes, v, result);
    } catch (const std::bad_alloc&) {
        throw WalkMemoryRefused();  // after the walk, too late to start again
    }
    return true;
}

// Same answers as the literal analysis. Counts are 16 bits wide when neither a count
// nor the sum of a moment's rows can exceed them.
template <class P, int J>
void analyzePass(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                 const EngineOptions& options, AnalysisPassResult& result) {
    const std::int64_t subsets = binomial(numbers.size(), J);
    const int workers = passThreads(options.threads, subsets, options.analysisSubsetsPerThread);
    result = AnalysisPassResult{};
    if (options.progress != nullptr) {
        options.progress->total.store(subsets, std::memory_order_relaxed);
        options.progress->done.store(0, std::memory_order_relaxed);
    }
    bool done = false;
    try {
        using NarrowWalker = MomentWalker<P, J, std::uint16_t, TallyEverySet<P, J, std::uint16_t>>;
        if (lines.count <= std::numeric_limits<std::uint16_t>::max() &&
            NarrowWalker::rowSumsFitSixteenBits(lines)) {
            done = analyzePassWith<P, J, std::uint16_t>(lines, numbers, options, workers, result);
        } else {
            done = analyzePassWith<P, J, std::int32_t>(lines, numbers, options, workers, result);
        }
    } catch (const WalkMemoryRefused&) {
        throw;
    } catch (const std::bad_alloc&) {
        done = false;
    }
    if (!done && (!options.literalWhenRefused || !options.share.walksWhole())) {
        // A share cannot go literal: the literal engine walks the whole pass.
        throw std::bad_alloc();
    }
    if (!done) {
        // Without memory for the tables the literal analysis still gives the answer.
        reference::analyzePass<P, J>(lines, numbers, options, result);
    }
}

}  // namespace sysproof::fast
