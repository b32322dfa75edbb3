// The literal and the fast coverage engine side by side on the benchmark workloads
// (scripts/make-bench-systems writes them into build/bench-systems/): for each pass,
// the literal engine's time, the fast engine's time on one thread and on every core,
// and the ratios. A literal pass that would take over a minute is timed over the start
// of its enumeration and extrapolated to the subsets the pass examines.
//
// Usage: engine_bench [folder of the workloads]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_games.h"
#include "bench/workload.h"
#include "core/lottery_profile.h"
#include "core/next_subset.h"
#include "core/system_store.h"
#include "platform/processor_count.h"
#include "verify/coverage_pass.h"
#include "verify/pass_threads.h"
#include "verify/reference_engine.h"

namespace sysproof {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr double literalFullLimit = 60.0;      // longer literal passes are extrapolated
constexpr double literalStretchSeconds = 3.0;  // seconds of enumeration they are timed over
constexpr double fastRepeatBudget = 2.0;       // fast runs repeat (best taken) within this
constexpr int fastMaxRepeats = 15;

using bench::Workload;

// The literal engine's own examination over the first `limit` subsets of the pass, in
// its order, stopping early at a bad subset. Returns the subsets examined.
template <class P, int J>
std::int64_t literalStretch(const LinesView& lines, std::int32_t highest, std::int64_t limit) {
    PassResults results;
    resetPassResults<P>(results);
    std::int32_t subset[J];
    firstNumbers(subset, J);
    std::int64_t examined = 0;
    while (examined < limit) {
        ++examined;
        if (reference::examineSubset<P, J>(lines, subset, results) ||
            !nextNumbers(subset, J, highest)) {
            return examined;
        }
    }
    return examined;
}

bool sameResults(const PassResults& a, const PassResults& b) {
    return a.hit == b.hit && a.worst == b.worst && a.firstBad == b.firstBad &&
           a.testedCount == b.testedCount;
}

template <class P>
PassResults runPass(const Workload<P>& w, int j, EngineKind kind, int threads) {
    PassResults results;
    resetPassResults<P>(results);
    runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results,
                       EngineOptions{kind, threads, nullptr});
    return results;
}

// Best of a few runs: other work on the machine only ever adds time.
template <class P>
double fastSeconds(const Workload<P>& w, int j, int threads, PassResults& results) {
    double best = 0;
    double spent = 0;
    for (int run = 0; run < fastMaxRepeats && (run == 0 || spent < fastRepeatBudget); ++run) {
        const Clock::time_point start = Clock::now();
        results = runPass<P>(w, j, EngineKind::Fast, threads);
        const double seconds = secondsSince(start);
        best = run == 0 ? seconds : std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

struct LiteralTime {
    double seconds = 0;
    bool estimated = false;
    bool matches = true;  // only checked when the whole pass ran
};

template <class P, int J>
LiteralTime literalSeconds(const Workload<P>& w, const PassResults& fast) {
    const LinesView lines = w.store.lines();
    const std::int32_t highest = w.store.highestNumber();
    // A short stretch first, to see how long the whole pass would take.
    std::int64_t sample = 1;
    double elapsed = 0;
    std::int64_t examined = 0;
    while (true) {
        const Clock::time_point start = Clock::now();
        examined = literalStretch<P, J>(lines, highest, sample);
        elapsed = secondsSince(start);
        if (elapsed >= 0.2 || examined < sample || sample >= fast.testedCount) {
            break;
        }
        sample *= 4;
    }
    const double perSubset = elapsed / static_cast<double>(examined);
    LiteralTime time;
    if (perSubset * static_cast<double>(fast.testedCount) <= literalFullLimit) {
        const Clock::time_point start = Clock::now();
        const PassResults literal = runPass<P>(w, J, EngineKind::Reference, 1);
        time.seconds = secondsSince(start);
        time.matches = sameResults(literal, fast);
        return time;
    }
    const auto stretch = static_cast<std::int64_t>(literalStretchSeconds / perSubset) + 1;
    const Clock::time_point start = Clock::now();
    examined = literalStretch<P, J>(lines, highest, stretch);
    time.seconds =
        secondsSince(start) / static_cast<double>(examined) * static_cast<double>(fast.testedCount);
    time.estimated = true;
    return time;
}

struct Totals {
    double oneThread = 0;
    double allCores = 0;
};

template <class P, int J>
void benchPass(const Workload<P>& w, Totals& totals) {
    PassResults one;
    PassResults all;
    const double oneSeconds = fastSeconds<P>(w, J, 1, one);
    const double allSeconds = fastSeconds<P>(w, J, 0, all);
    const LiteralTime literal = literalSeconds<P, J>(w, one);
    totals.oneThread += oneSeconds;
    totals.allCores += allSeconds;

    char stop[64] = "-";
    if (one.stoppedAtBadSubset()) {
        int used = 0;
        for (int k = 1; k <= J; ++k) {
            used += std::snprintf(stop + used, sizeof stop - used, k > 1 ? ",%d" : "%d",
                                  one.firstBad[k]);
        }
    }
    char literalText[32];
    std::snprintf(literalText, sizeof literalText, literal.estimated ? "%.1f (est.)" : "%.3f",
                  literal.seconds);
    std::printf("%-16s %6d %3d %2d %10d  %-20s %16s %10.4f %10.4f %10.0fx %7.1fx%s%s\n",
                w.name.c_str(), w.store.lineCount(), w.store.highestNumber(), J, one.testedCount,
                stop, literalText, oneSeconds, allSeconds, literal.seconds / oneSeconds,
                oneSeconds / allSeconds, sameResults(one, all) ? "" : "  THREADS DIFFER",
                literal.matches ? "" : "  LITERAL DIFFERS");
}

template <class P>
void benchWorkload(const std::string& folder, const std::string& file, int cores) {
    Workload<P> w(file, 100000);
    if (!w.read(folder)) {
        return;
    }
    Totals totals;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (benchPass<P, P::passSizes[I]>(w, totals), ...);
    }
    (std::make_index_sequence<P::passSizes.size()>{});
    std::printf("%-16s three passes: %.4f s on 1 thread, %.4f s on %d cores\n", file.c_str(),
                totals.oneThread, totals.allCores, cores);
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = bench::benchSystemsFolder(argc, argv);
    setEveryCoreCount(platform::usableProcessorCount());
    const int cores = everyCoreCount();
    std::printf(
        "literal engine against the fast one on 1 thread and on all %d cores; times in "
        "seconds, fast times the best of up to %d runs\n",
        cores, fastMaxRepeats);
    std::printf("%-16s %6s %3s %2s %10s  %-20s %16s %10s %10s %11s %8s\n", "workload", "lines", "T",
                "j", "tested", "first bad", "literal", "fast 1t", "fast all", "lit/1t", "1t/all");
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        for (const std::string& file : game.checked) {
            benchWorkload<P>(folder, file.c_str(), cores);
        }
    });
    return 0;
}
