#pragma once

// The fast coverage pass: the same results as the literal pass, field by field, by
// counting instead of scanning.
//
// A pass first examines its opening subsets one by one (verify/fast/probe.h),
// which settles small passes and passes that end early at a bad subset; otherwise it
// builds count tables and walks the subsets on every requested thread
// (verify/fast/walker.h). Only the deciding subset's histogram is then taken
// from the lines, once.

#include <cstdint>
#include <new>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/fast/histogram.h"
#include "verify/fast/moment_pass.h"
#include "verify/fast/probe.h"
#include "verify/fast/ranks.h"
#include "verify/fast/workers.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"
#include "verify/pass_threads.h"
#include "verify/reference_engine.h"

namespace sysproof::fast {

// Where the engine switches between its ways of working. Results never depend on
// these; tests change them to reach every way on small systems.
struct FastTuning {
    // Line updates the subset-by-subset start may spend (a millisecond or two) before
    // the count tables are built.
    std::int64_t probeBudget = std::int64_t{1} << 20;
    // Fewest subsets per thread worth starting it for (verify/pass_threads.h); 0: start
    // every requested thread.
    std::int64_t subsetsPerThread = defaultSubsetsPerThread;
    // Subsets the calling thread walks alone before it starts the others (a millisecond
    // or so): a pass that meets a bad subset early needs no other thread.
    std::int64_t soloSubsets = std::int64_t{1} << 18;
    // 32-bit counts even where 16 bits hold every count.
    bool wideCounts = false;
};

// Same preconditions as the literal pass. threads: 0 for every core.
template <class P, int J>
void runPass(const LinesView& lines, std::int32_t highest, PassResults& results, int threads,
             PassProgress* progress, const FastTuning& tuning = {}) {
    const std::int64_t subsets = binomial(highest, J);
    // Indexing the lines costs a line update per stored number: a system whose index
    // alone would eat the budget goes straight to the tables.
    if (static_cast<std::int64_t>(lines.count) * P::pickSize <= tuning.probeBudget) {
        bool ended = false;
        try {
            SweepProbe<P, J> probe(lines, highest);
            ended = probe.run(tuning.probeBudget, results);
        } catch (const std::bad_alloc&) {
            ended = false;
        }
        if (ended) {
            if (progress != nullptr) {
                progress->done.store(results.testedCount, std::memory_order_relaxed);
            }
            return;
        }
    }

    const int workers = passThreads(threads, subsets, tuning.subsetsPerThread);

    MomentPassResult<J> outcome;
    bool decided = false;
    try {
        decided = runMomentPass<P, J>(lines, highest, workers, tuning.soloSubsets,
                                      tuning.wideCounts, progress, outcome);
    } catch (const std::bad_alloc&) {
        decided = false;
    }
    if (!decided) {
        // Without memory for the tables the literal pass still gives the answer.
        if (progress != nullptr) {
            progress->done.store(0, std::memory_order_relaxed);
        }
        reference::runPass<P, J>(lines, highest, results, progress);
        return;
    }

    if (outcome.bad) {
        for (int slot = 0; slot <= P::pickSize; ++slot) {
            results.worst[slot] = 0;
        }
        for (int k = 0; k < J; ++k) {
            results.firstBad[k + 1] = outcome.subset[k];
        }
        results.testedCount = static_cast<std::int32_t>(lexRank<P>(outcome.subset, J, highest) + 1);
        histogramOf<P>(lines, outcome.subset, J, results.hit);
    } else {
        HitHistogram worst{};
        histogramOf<P>(lines, outcome.subset, J, worst);
        for (int slot = 1; slot <= P::pickSize; ++slot) {
            results.worst[slot] = worst[slot];
        }
        results.testedCount = static_cast<std::int32_t>(subsets);
        // The literal pass leaves the last subset's histogram behind.
        std::int32_t last[J];
        for (int k = 0; k < J; ++k) {
            last[k] = highest - J + 1 + k;
        }
        histogramOf<P>(lines, last, J, results.hit);
    }
    if (progress != nullptr) {
        progress->done.store(results.testedCount, std::memory_order_relaxed);
    }
}

}  // namespace sysproof::fast
