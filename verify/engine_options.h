#pragma once

// What a run asks of the engines for its passes, the check's and the analysis's alike,
// reference or fast, built-in game or one chosen at run time: which engine, how many
// threads, the analysis's hole level, and who watches. Kept apart from the engines so
// that code which only asks for a run (the command line, the controller) does not
// compile them.
//
// The watchers are observers: the engines publish to them now and then (a pass's
// progress every few thousand subsets, the holes in large pieces), never per subset,
// and each is null when nobody watches.

#include <atomic>
#include <cstdint>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/hole_sink.h"
#include "verify/pass_progress.h"

namespace sysproof {

enum class EngineKind { Reference, Fast };

// An analysis shared out among runs that share no memory (the page's workers, each an
// engine of its own): a run walks one share of one pass, and one more run adds the
// shares' results up instead of walking, exactly as the threads of one run add their
// tallies. The default walks every pass whole.
struct AnalysisShare {
    int pass = -1;  // the one pass to walk, by its index in run order; -1: every pass
    // The share of the pass walked: its tasks cut into `parts` runs of about equal
    // subsets, in order, and this run walks run `part`. The literal engine does not cut
    // a pass: share 0 walks it whole and the others add nothing.
    int part = 0;
    int parts = 1;
    // Not null: no pass is walked, pass i is the sum of the shares' results (*sums)[i].
    const std::vector<std::vector<AnalysisPassResult>>* sums = nullptr;

    bool walksWhole() const { return parts <= 1; }
};

struct EngineOptions {
    EngineKind kind = EngineKind::Fast;
    int threads = 0;  // fast engine; 0: every core
    // How far the running pass has come.
    PassProgress* progress = nullptr;
    // The analysis: a subset whose best line holds fewer than holeLevel of its numbers is
    // a hole; every hole's row goes to holes, in order; passesEnded counts the passes
    // that have ended.
    int holeLevel = 0;
    HoleSink* holes = nullptr;
    std::atomic<int>* passesEnded = nullptr;
    // The fast analysis: below this many subsets per thread another thread costs more
    // than it saves (the check's switch of the same kind is fast::FastTuning's). Results
    // never depend on it; tests lower it to use threads on small systems.
    std::int64_t analysisSubsetsPerThread = std::int64_t{1} << 15;
    // The fast analysis without the memory for its tables: the literal one gives the
    // answer instead (true), or std::bad_alloc goes to the caller (false), for a caller
    // over so many lines that the literal analysis would take hours.
    bool literalWhenRefused = true;
    AnalysisShare share{};
};

}  // namespace sysproof
