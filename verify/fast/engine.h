#pragma once

// The fast coverage pass: the same results as the literal pass, field by field, by
// counting instead of scanning.
//
// A pass first examines its opening subsets one by one (verify/fast/probe.h),
// which settles small passes and passes that end early at a bad subset; otherwise it
// builds count tables and walks the subsets on every requested thread
// (verify/fast/walker.h), the probe going on beside the counting on the calling thread.
// Only the deciding subset's histogram is then taken from the lines, once.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "core/binomial.h"
#include "core/system_store.h"
#include "verify/fast/histogram.h"
#include "verify/fast/moment_pass.h"
#include "verify/fast/probe.h"
#include "verify/fast/ranks.h"
#include "verify/fast/workers.h"
#include "verify/fast_engine_tuning.h"
#include "verify/pass_progress.h"
#include "verify/pass_results.h"
#include "verify/pass_threads.h"
#include "verify/reference_engine.h"

namespace sysproof::fast {

// The pass's results from the deciding subset: its histogram is taken from the lines,
// once, so the slots below the prize floor come from the same lines as the literal
// pass's.
template <class P, int J>
void writeDecidedPass(const LinesView& lines, std::int32_t highest,
                      const MomentPassResult<J>& outcome, PassResults& results) {
    if (outcome.bad) {
        for (int slot = 0; slot <= P::pickSize; ++slot) {
            results.worst[slot] = 0;
        }
        for (int k = 0; k < J; ++k) {
            results.firstBad[k + 1] = outcome.subset[k];
        }
        results.testedCount = static_cast<std::int32_t>(lexRank<P>(outcome.subset, J, highest) + 1);
        histogramOf<P>(lines, outcome.subset, J, results.hit);
        return;
    }
    HitHistogram worst{};
    histogramOf<P>(lines, outcome.subset, J, worst);
    for (int slot = 1; slot <= P::pickSize; ++slot) {
        results.worst[slot] = worst[slot];
    }
    results.testedCount = static_cast<std::int32_t>(binomial(highest, J));
    // The literal pass leaves the last subset's histogram behind.
    std::int32_t last[J];
    for (int k = 0; k < J; ++k) {
        last[k] = highest - J + 1 + k;
    }
    histogramOf<P>(lines, last, J, results.hit);
}

// The probe over the lines, when indexing them costs less than the budget (the index
// alone is a line update per stored number) and the memory is there.
template <class P, int J>
std::unique_ptr<SweepProbe<P, J>> probeFor(const LinesView& lines, std::int32_t highest,
                                           std::int64_t budget) {
    if (static_cast<std::int64_t>(lines.count) * P::pickSize > budget) {
        return nullptr;
    }
    try {
        return std::make_unique<SweepProbe<P, J>>(lines, highest);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Same preconditions as the literal pass. threads: 0 for every core.
template <class P, int J>
void runPass(const LinesView& lines, std::int32_t highest, PassResults& results, int threads,
             PassProgress* progress, const FastTuning& tuning = {}) {
    const int workers = passThreads(threads, binomial(highest, J), tuning.subsetsPerThread);
    // Alone, the calling thread probes up to the whole budget before it counts; with
    // others, it probes a little alone, then goes on beside them as they count.
    const std::unique_ptr<SweepProbe<P, J>> probe =
        probeFor<P, J>(lines, highest, tuning.probeBudget);
    const std::int64_t solo =
        workers > 1 ? std::min(tuning.soloProbeBudget, tuning.probeBudget) : tuning.probeBudget;
    MomentPassEnd end = MomentPassEnd::Probed;
    MomentPassResult<J> outcome;
    if (probe == nullptr || !probe->run(solo, results)) {
        const ProbeOnTheSide<P, J> side{probe.get(), tuning.probeBudget, &results};
        try {
            end = runMomentPass<P, J>(lines, highest, workers, side, tuning.wideCounts, progress,
                                      outcome);
        } catch (const std::bad_alloc&) {
            end = MomentPassEnd::NoMemory;
        }
    }
    if (end == MomentPassEnd::NoMemory) {
        // Without memory for the tables the literal pass still gives the answer.
        if (progress != nullptr) {
            progress->done.store(0, std::memory_order_relaxed);
        }
        reference::runPass<P, J>(lines, highest, results, progress);
        return;
    }
    if (end == MomentPassEnd::Walked) {
        writeDecidedPass<P, J>(lines, highest, outcome, results);
    }
    if (progress != nullptr) {
        progress->done.store(results.testedCount, std::memory_order_relaxed);
    }
}

}  // namespace sysproof::fast
