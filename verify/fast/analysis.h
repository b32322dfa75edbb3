#pragma once

// The fast analysis of one pass: count tables built once, the subsets split into
// tasks by their first two numbers, tasks handed out in order to the workers, each
// worker adding to its own tally. Holes must come out in lexicographic order: each
// task keeps its own, and they are handed on in task order as soon as every earlier
// task is done; a worker waits before it runs too far ahead of the oldest unwritten
// task, so the rows waiting stay bounded.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/analysis_settings.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/pass_tally.h"
#include "verify/analysis/reference_analysis.h"
#include "verify/fast/analysis_tables.h"
#include "verify/fast/analysis_walker.h"
#include "verify/fast/workers.h"
#include "verify/pass_threads.h"

namespace sysproof::fast {

// Tasks a worker may run ahead of the oldest task whose holes are not yet written, and
// the rows that may wait in finished tasks before a worker holds back: the first tasks
// are the largest, a few megabytes of rows each when almost every subset is a hole.
inline constexpr int holeTaskWindowPerWorker = 4;
inline constexpr std::size_t waitingHoleBytes = std::size_t{32} << 20;

template <class P, int J, class Count>
bool analyzePassWith(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                     const AnalysisSettings& settings, int threads, AnalysisPassResult& result) {
    const int v = numbers.size();
    AnalysisTables<P, J, Count> tables;
    if (!tables.allocate(lines.count, v)) {
        return false;
    }
    const int countingParts = std::min<std::int32_t>(threads, 1 + lines.count / 1024);
    std::atomic<int> nextPart{0};
    auto count = [&](int) {
        for (int part = nextPart++; part < countingParts; part = nextPart++) {
            tables.countShare(lines, numbers, part, countingParts);
        }
    };
    runOnWorkers(countingParts, count);
    tables.finish();

    // Every prefix of `depth` numbers that starts some subset, in order.
    const int depth = settings.holes != nullptr ? AnalysisShape<P, J>::holeTaskDepth
                                                : AnalysisShape<P, J>::taskDepth;
    std::vector<std::array<std::int32_t, 3>> prefixes;
    std::array<std::int32_t, 3> prefix{};
    for (prefix[0] = 1; prefix[0] <= v - J + 1; ++prefix[0]) {
        for (prefix[1] = prefix[0] + 1; prefix[1] <= v - J + 2; ++prefix[1]) {
            if (depth == 3) {
                for (prefix[2] = prefix[1] + 1; prefix[2] <= v - J + 3; ++prefix[2]) {
                    prefixes.push_back(prefix);
                }
            } else {
                prefixes.push_back(prefix);
            }
        }
    }
    const int taskCount = static_cast<int>(prefixes.size());
    const int workers = std::max(1, std::min(threads, taskCount));

    std::vector<AnalysisTaskHoles<J>> holes(prefixes.size());
    // Each worker makes its own tally and walk on its own thread: with many threads,
    // clearing their counters one after another on this thread delays every start.
    std::vector<std::unique_ptr<PassTally<P, J>>> tallies(static_cast<std::size_t>(workers));

    HoleSink* const sink = settings.holes;
    const int window = holeTaskWindowPerWorker * workers;
    std::mutex writing;
    std::condition_variable written;
    std::vector<std::uint8_t> done(prefixes.size(), 0);
    int nextToWrite = 0;
    std::size_t waitingBytes = 0;  // rows of finished tasks not yet written

    std::atomic<int> nextTask{0};
    auto work = [&](int w) {
        std::unique_ptr<AnalysisWalker<P, J, Count>> walker;
        try {
            tallies[w] = std::make_unique<PassTally<P, J>>(lines.count);
            walker = std::make_unique<AnalysisWalker<P, J, Count>>(
                tables, numbers, settings.holeLevel, sink != nullptr, *tallies[w]);
        } catch (const std::bad_alloc&) {
            // The others share this worker's tasks out; the pass still comes out whole.
            tallies[w].reset();
            return;
        }
        for (int task = nextTask++; task < taskCount; task = nextTask++) {
            if (sink != nullptr) {
                std::unique_lock<std::mutex> lock(writing);
                // The oldest unwritten task never waits: it is what frees the others.
                written.wait(lock, [&] {
                    return task == nextToWrite ||
                           (task < nextToWrite + window && waitingBytes < waitingHoleBytes);
                });
            }
            walker->runTask(prefixes[task].data(), depth, holes[task]);
            if (settings.progress != nullptr) {
                // The subsets below the prefix: the rest of the set from the numbers after
                // its last one.
                settings.progress->done.fetch_add(
                    binomial(v - prefixes[task][depth - 1], J - depth), std::memory_order_relaxed);
            }
            if (sink != nullptr) {
                std::lock_guard<std::mutex> lock(writing);
                done[task] = 1;
                waitingBytes += holes[task].rows.size();
                while (nextToWrite < taskCount && done[nextToWrite] != 0) {
                    HoleRowBuffer& rows = holes[nextToWrite].rows;
                    if (rows.size() > 0) {
                        sink->write(rows.rows());
                    }
                    waitingBytes -= rows.size();
                    rows.release();
                    ++nextToWrite;
                }
                written.notify_all();
            }
        }
    };
    runOnWorkers(workers, work);
    if (nextTask < taskCount) {
        return false;  // no worker had the memory to walk
    }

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
    return true;
}

// Same answers as the literal analysis. Counts are 16 bits wide when no count can
// exceed them.
template <class P, int J>
void analyzePass(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                 const AnalysisSettings& settings, AnalysisPassResult& result) {
    const std::int64_t subsets = binomial(numbers.size(), J);
    std::int64_t workers = resolveThreadCount(settings.threads);
    workers = std::max<std::int64_t>(
        1, std::min(workers, subsets / std::max<std::int64_t>(1, settings.subsetsPerThread)));
    result = AnalysisPassResult{};
    if (settings.progress != nullptr) {
        settings.progress->total.store(subsets, std::memory_order_relaxed);
        settings.progress->done.store(0, std::memory_order_relaxed);
    }
    bool done = false;
    try {
        if (lines.count <= std::numeric_limits<std::uint16_t>::max()) {
            done = analyzePassWith<P, J, std::uint16_t>(lines, numbers, settings,
                                                        static_cast<int>(workers), result);
        } else {
            done = analyzePassWith<P, J, std::int32_t>(lines, numbers, settings,
                                                       static_cast<int>(workers), result);
        }
    } catch (const std::bad_alloc&) {
        done = false;
    }
    if (!done) {
        // Without memory for the tables the literal analysis still gives the answer.
        reference::analyzePass<P, J>(lines, numbers, settings, result);
    }
}

}  // namespace sysproof::fast
