// How the fast engine scales, pass by pass, on the benchmark workloads (written by
// scripts/make-bench-systems into build/bench-systems/): for every pass of every
// workload the check and the analysis are timed on, the check and the analysis of
// that pass on one thread and on every core, the scaling of each, and the analysis's
// time over the check's. A pass the check ends at a bad subset is marked: its check is
// over long before the analysis, which never stops, and neither scales.
//
// Usage: scaling_bench [folder of the workloads] [WORKLOAD:J [repeats]]
// With WORKLOAD:J (a file name of the folder and a pass size) only that pass is timed,
// the best of `repeats` runs (default 20) of each of the four, for a profile. With
// `check` or `analysis` in place of the repeats, that one runs once on one thread and
// nothing is timed: a run for callgrind or perf, which counts the pass alone.
// Below each pass that ends whole, the parts of its time on every core, check and
// analysis: before the first worker walks (tables and threads), the spread of the
// workers' finish times, and after the last (the reduction): what its scaling is
// limited by.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/bench_games.h"
#include "bench/workload.h"
#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "platform/processor_count.h"
#include "verify/analysis/analysis.h"
#include "verify/coverage_pass.h"
#include "verify/pass_progress.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Workload;

// Best of at least minRepeats runs, more while they take less than budgetSeconds: the
// machine's other work only ever adds time.
struct Repeats {
    int minimum = 5;
    int maximum = 25;
    double budgetSeconds = 1.0;
};

template <class F>
double bestSeconds(const Repeats& repeats, F&& run) {
    double best = 0;
    double spent = 0;
    for (int r = 0; r < repeats.maximum && (r < repeats.minimum || spent < repeats.budgetSeconds);
         ++r) {
        const Clock::time_point start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = r == 0 ? seconds : std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

// Where the time of a pass on every core goes, in seconds: before its first worker walks
// (the tables allocated and counted, the threads started), the spread of the workers'
// finish times (the walk not evenly shared), and after the last of them (the reduction).
struct PassParts {
    double total = 0;
    double before = 0;
    double spread = 0;
    double after = 0;
};

// The parts of run(progress), the run of least total time of a few.
template <class Run>
PassParts timeParts(Run&& run) {
    PassParts best;
    for (int r = 0; r < 3; ++r) {
        PassTimeline timeline;
        PassProgress progress;
        progress.timeline = &timeline;
        const Clock::time_point start = Clock::now();
        run(&progress);
        const Clock::time_point end = Clock::now();
        // A worker that walked nothing (no memory, or a pass decided before it began)
        // leaves its entries unset.
        Clock::time_point firstBegan = end;
        Clock::time_point firstEnded = end;
        Clock::time_point lastEnded = start;
        for (std::size_t w = 0; w < timeline.walkEnded.size(); ++w) {
            if (timeline.walkEnded[w] == Clock::time_point{}) {
                continue;
            }
            firstBegan = std::min(firstBegan, timeline.walkBegan[w]);
            firstEnded = std::min(firstEnded, timeline.walkEnded[w]);
            lastEnded = std::max(lastEnded, timeline.walkEnded[w]);
        }
        if (lastEnded < firstBegan) {
            continue;  // nobody walked
        }
        auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
        const PassParts parts{seconds(end - start), seconds(firstBegan - start),
                              seconds(lastEnded - firstEnded), seconds(end - lastEnded)};
        if (best.total == 0 || parts.total < best.total) {
            best = parts;
        }
    }
    return best;
}

struct PassTimes {
    double check1 = 0;
    double checkAll = 0;
    double analysis1 = 0;
    double analysisAll = 0;
    bool bad = false;
    PassParts checkParts;
    PassParts analysisParts;
};

template <class P>
PassTimes timePass(const Workload<P>& w, const EnumeratedNumbers<P>& numbers, int j,
                   const Repeats& repeats) {
    PassTimes times;
    auto check = [&](int threads) {
        return bestSeconds(repeats, [&] {
            PassResults results;
            resetPassResults<P>(results);
            runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results,
                               EngineOptions{EngineKind::Fast, threads, nullptr});
            times.bad = results.stoppedAtBadSubset();
        });
    };
    auto analysis = [&](int threads) {
        EngineOptions options{EngineKind::Fast, threads};
        options.holeLevel = P::prizeFloor;
        return bestSeconds(repeats, [&] {
            AnalysisPassResult result;
            analyzeSystemPass<P>(j, w.store.lines(), numbers, options, result);
        });
    };
    times.check1 = check(1);
    times.checkAll = check(0);
    times.analysis1 = analysis(1);
    times.analysisAll = analysis(0);
    times.checkParts = timeParts([&](PassProgress* progress) {
        PassResults results;
        resetPassResults<P>(results);
        runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results,
                           EngineOptions{EngineKind::Fast, 0, progress});
    });
    times.analysisParts = timeParts([&](PassProgress* progress) {
        EngineOptions options{EngineKind::Fast, 0, progress};
        options.holeLevel = P::prizeFloor;
        AnalysisPassResult result;
        analyzeSystemPass<P>(j, w.store.lines(), numbers, options, result);
    });
    return times;
}

// The goals each figure is held to, printed beside it: the check's cost per subset on one
// thread, the check's scaling on the pass of pickSize numbers (the big one), and the
// analysis's time over the check's on one thread and on every core. A pass whose check
// stops at a bad subset has none.
struct Goals {
    double nanosecondsPerSubset = 3.0;
    double bigPassScaling = 12.0;
    double analysisOverCheckOneThread = 1.8;
    double analysisOverCheckAllCores = 1.5;
};

void printHead(int cores, const Goals& goals) {
    std::printf(
        "each pass, fast engine, on 1 thread and on all %d cores: seconds (the best of several "
        "runs), the check's nanoseconds per subset on 1 thread, scaling (1 thread / all cores), "
        "analysis / check; each figure beside its goal (ns/set <= %.1f, check x >= %.0f on the "
        "big pass, an/ch 1 <= %.1f, an/ch all <= %.1f), ok or MISS\n",
        cores, goals.nanosecondsPerSubset, goals.bigPassScaling, goals.analysisOverCheckOneThread,
        goals.analysisOverCheckAllCores);
    std::printf("%-16s %2s %-5s %9s %9s %6s %6s  %9s %9s %6s  %7s %7s  %s\n", "workload", "j",
                "check", "check 1t", "check all", "ns/set", "x", "anal. 1t", "anal. all", "x",
                "an/ch 1", "an/ch all", "goals");
}

const char* verdict(bool met) {
    return met ? "ok" : "MISS";
}

// What keeps a pass on every core from scaling, as shares of its time.
void printParts(const char* what, const PassParts& parts) {
    if (parts.total <= 0) {
        return;
    }
    auto percent = [&](double seconds) { return 100 * seconds / parts.total; };
    std::printf(
        "%27s all cores %8.4f s: before the walk %4.1f%%, workers' finish spread %4.1f%%, "
        "after the walk %4.1f%%\n",
        what, parts.total, percent(parts.before), percent(parts.spread), percent(parts.after));
}

void printRow(const std::string& name, int j, bool bigPass, std::int64_t subsets,
              const PassTimes& t, const Goals& goals) {
    const double nanoseconds = t.check1 / static_cast<double>(subsets) * 1e9;
    const double scaling = t.check1 / t.checkAll;
    const double overOne = t.analysis1 / t.check1;
    const double overAll = t.analysisAll / t.checkAll;
    std::printf("%-16s %2d %-5s %9.4f %9.4f %6.2f %5.1fx  %9.4f %9.4f %5.1fx  %6.2fx %6.2fx",
                name.c_str(), j, t.bad ? "bad" : "whole", t.check1, t.checkAll, nanoseconds,
                scaling, t.analysis1, t.analysisAll, t.analysis1 / t.analysisAll, overOne, overAll);
    if (t.bad) {
        std::printf("  -\n");
        printParts("analysis", t.analysisParts);
        return;
    }
    std::printf("  ns/set %s", verdict(nanoseconds <= goals.nanosecondsPerSubset));
    if (bigPass) {
        std::printf(", x %s", verdict(scaling >= goals.bigPassScaling));
    }
    std::printf(", an/ch 1 %s, an/ch all %s\n",
                verdict(overOne <= goals.analysisOverCheckOneThread),
                verdict(overAll <= goals.analysisOverCheckAllCores));
    printParts("check", t.checkParts);
    printParts("analysis", t.analysisParts);
}

// One run of the check's or the analysis's pass j on one thread, for a profiler.
template <class P>
[[gnu::noinline]] void runOnce(const Workload<P>& w, const EnumeratedNumbers<P>& numbers, int j,
                               bool analysis) {
    if (analysis) {
        EngineOptions options{EngineKind::Fast, 1};
        options.holeLevel = P::prizeFloor;
        AnalysisPassResult result;
        analyzeSystemPass<P>(j, w.store.lines(), numbers, options, result);
        std::printf("%s, analysis of pass %d: %lld holes\n", w.name.c_str(), j,
                    static_cast<long long>(result.holes));
        return;
    }
    PassResults results;
    resetPassResults<P>(results);
    runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results,
                       EngineOptions{EngineKind::Fast, 1, nullptr});
    std::printf("%s, check of pass %d: %d subsets tested\n", w.name.c_str(), j,
                results.testedCount);
}

// once: "check" or "analysis" to run that once instead of timing the four.
template <class P>
void benchWorkload(const std::string& folder, const std::string& file, int onlyPass,
                   const Repeats& repeats, const Goals& goals, const std::string& once) {
    Workload<P> w(file, 100000);
    if (!w.read(folder)) {
        return;
    }
    const EnumeratedNumbers<P> numbers =
        enumerateNumbers<P>(w.store.lines(), w.store.highestNumber(), false);
    for (const int j : P::passSizes) {
        if (!once.empty() && (onlyPass == 0 || onlyPass == j)) {
            runOnce<P>(w, numbers, j, once == "analysis");
        } else if (onlyPass == 0 || onlyPass == j) {
            printRow(file, j, j == P::pickSize, binomial(w.store.highestNumber(), j),
                     timePass<P>(w, numbers, j, repeats), goals);
        }
    }
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = argc > 1 && argv[1][0] != '\0'
                                   ? argv[1]
                                   : std::string(SYSPROOF_SOURCE_DIR) + "/build/bench-systems";
    std::string onlyFile;
    int onlyPass = 0;
    Repeats repeats;
    std::string once;
    if (argc > 2) {
        const std::string only = argv[2];
        const std::size_t colon = only.rfind(':');
        onlyFile = only.substr(0, colon);
        onlyPass = colon == std::string::npos ? 0 : std::atoi(only.c_str() + colon + 1);
        const std::string third = argc > 3 ? argv[3] : "";
        if (third == "check" || third == "analysis") {
            once = third;
        }
        repeats.minimum = argc > 3 && once.empty() ? std::max(1, std::atoi(argv[3])) : 20;
        repeats.maximum = repeats.minimum;
    }
    setEveryCoreCount(platform::usableProcessorCount());
    const Goals goals;
    if (once.empty()) {
        printHead(everyCoreCount(), goals);
    }
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        for (const std::string& file : game.checked) {
            if (onlyFile.empty() || onlyFile == file) {
                benchWorkload<P>(folder, file, onlyPass, repeats, goals, once);
            }
        }
    });
    return 0;
}
