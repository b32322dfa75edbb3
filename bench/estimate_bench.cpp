// The fast engine's cost model on this machine: measures the constants of
// verify/fast_engine_costs.h and prints them beside the values in the code, then, for
// every benchmark workload and pass, on one thread and on every core, the estimate the
// window would show beside the measured time of the pass and their ratio. A pass of
// 0.2 s or more whose estimate is off by more than 3x, and a shorter pass whose
// estimate does not round to 0, are flagged.
//
// The constants come from passes with no bad subset, timed through the engine itself:
//  - a few lines over the whole pool, on one thread: the walk, a cost per subset;
//  - many lines over the whole pool, on one thread and on every core (all of them
//    started, whatever the subsets): the tables, a cost per line, split into the part
//    the threads share and the part they do not.
// Each figure is the best of a few runs: other work on the machine only ever adds time.
//
// Usage: estimate_bench [folder of the workloads]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/bench_games.h"
#include "bench/workload.h"
#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "verify/coverage_pass.h"
#include "verify/fast/engine.h"
#include "verify/fast_engine_costs.h"
#include "verify/pass_results.h"

namespace sysproof {
namespace {

using bench::Workload;
using Clock = std::chrono::steady_clock;

constexpr int bestOf = 3;
constexpr double longPass = 0.2;     // passes at least this long are held to the bound
constexpr double allowedFactor = 3;  // estimate and time agree within this factor
constexpr std::int32_t workloadCapacity = 2100000;

template <class Run>
double bestSeconds(Run run) {
    double best = 0;
    for (int attempt = 0; attempt < bestOf; ++attempt) {
        const Clock::time_point start = Clock::now();
        run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        best = attempt == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// One whole fast pass, straight through the engine with the given tuning.
template <class P, int J>
double enginePassSeconds(const Workload<P>& w, int threads, const fast::FastTuning& tuning,
                         bool& whole) {
    PassResults results;
    const double seconds = bestSeconds([&] {
        resetPassResults<P>(results);
        fast::runPass<P, J>(w.store.lines(), w.store.highestNumber(), results, threads, nullptr,
                            tuning);
    });
    whole = !results.stoppedAtBadSubset();
    return seconds;
}

// The three constants of pass J from a few lines (the walk) and many lines (the
// tables), both over the whole pool. The walk's and the tables' shares of each time
// are worked out from the other's cost, twice, starting from no cost per line.
template <class P, int J>
PassCosts measurePass(const Workload<P>& few, const Workload<P>& many, int cores) {
    fast::FastTuning everyThread;
    everyThread.subsetsPerThread = 0;
    bool whole[3];
    const double walk = enginePassSeconds<P, J>(few, 1, {}, whole[0]);
    const double manyOne = enginePassSeconds<P, J>(many, 1, {}, whole[1]);
    const double manyAll = enginePassSeconds<P, J>(many, cores, everyThread, whole[2]);
    if (!whole[0] || !whole[1] || !whole[2]) {
        std::printf("  pass %d: a workload stopped at a bad subset; the figures are too low\n", J);
    }
    const double fewSubsets = static_cast<double>(binomial(few.store.highestNumber(), J));
    const double manySubsets = static_cast<double>(binomial(many.store.highestNumber(), J));
    const double fewLines = few.store.lineCount();
    const double manyLines = many.store.lineCount();
    PassCosts costs;
    costs.subsetSeconds = walk / fewSubsets;
    for (int round = 0; round < 2; ++round) {
        const double perLineOne =
            std::max(0.0, manyOne - manySubsets * costs.subsetSeconds) / manyLines;
        const double perLineAll =
            std::max(0.0, manyAll - manySubsets * costs.subsetSeconds / cores) / manyLines;
        // perLineOne = serial + shared, perLineAll = serial + shared / cores.
        const double shared =
            cores > 1 ? std::max(0.0, (perLineOne - perLineAll) * cores / (cores - 1)) : 0.0;
        costs.lineSharedSeconds = std::min(shared, perLineOne);
        costs.lineSerialSeconds = perLineOne - costs.lineSharedSeconds;
        costs.subsetSeconds = std::max(0.0, walk - fewLines * perLineOne) / fewSubsets;
    }
    return costs;
}

template <class P>
void printCosts(const std::string& folder, const char* fewFile, const char* manyFile, int cores) {
    Workload<P> few(fewFile, workloadCapacity);
    Workload<P> many(manyFile, workloadCapacity);
    if (!few.read(folder) || !many.read(folder)) {
        return;
    }
    std::array<PassCosts, 3> measured;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((measured[I] = measurePass<P, P::passSizes[I]>(few, many, cores)), ...);
    }
    (std::make_index_sequence<3>{});
    std::printf("%s costs from %s and %s (seconds; in code: games.ini)\n",
                std::string(P::gameLabel).c_str(), fewFile, manyFile);
    std::printf("  %2s  %-18s %11s %11s %8s\n", "j", "constant", "measured", "in code", "ratio");
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const PassCosts& code = FastEngineCosts<P>::passes[pass];
        const std::pair<const char*, std::array<double, 2>> rows[] = {
            {"lineSerialSeconds", {measured[pass].lineSerialSeconds, code.lineSerialSeconds}},
            {"lineSharedSeconds", {measured[pass].lineSharedSeconds, code.lineSharedSeconds}},
            {"subsetSeconds", {measured[pass].subsetSeconds, code.subsetSeconds}},
        };
        for (const auto& [name, values] : rows) {
            std::printf("  %2d  %-18s %11.3e %11.3e %8.2f\n", P::passSizes[pass], name, values[0],
                        values[1], values[1] > 0 ? values[0] / values[1] : 0.0);
        }
    }
    // The measured costs as the game list holds them, to be pasted into its section.
    std::printf("  [%s]\n  fast_engine_costs =", std::string(P::programName).c_str());
    for (std::size_t pass = 0; pass < 3; ++pass) {
        std::printf("%s %.1e %.1e %.1e", pass > 0 ? "," : "", measured[pass].lineSerialSeconds,
                    measured[pass].lineSharedSeconds, measured[pass].subsetSeconds);
    }
    std::printf("\n");
}

struct Tally {
    int passes = 0;
    int flagged = 0;
};

// The pass as a run makes it, against the estimate the window shows for it.
template <class P>
void comparePasses(const Workload<P>& w, int threads, Tally& tally) {
    const EngineOptions options{EngineKind::Fast, threads, nullptr};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const int j = P::passSizes[pass];
        PassResults results;
        const double measured = bestSeconds([&] {
            resetPassResults<P>(results);
            runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results, options);
        });
        const double estimate =
            fastPassSeconds<P>(pass, w.store.lineCount(), w.store.highestNumber(), threads);
        const double ratio = estimate / measured;
        const char* flag = "";
        if (measured >= longPass && (ratio > allowedFactor || ratio < 1 / allowedFactor)) {
            flag = "  OUTSIDE 3x";
        } else if (measured < longPass && estimate >= 0.5) {
            flag = "  NOT SHOWN AS 0";
        }
        tally.passes += 1;
        tally.flagged += flag[0] != '\0' ? 1 : 0;
        const int started = passThreads(threads, binomial(w.store.highestNumber(), j));
        std::printf("%-18s %8d %3d %7d %2d %-5s %10.4f %10.4f %7.2f%s\n", w.name.c_str(),
                    w.store.lineCount(), w.store.highestNumber(), started, j,
                    results.stoppedAtBadSubset() ? "bad" : "whole", estimate, measured, ratio,
                    flag);
    }
}

template <class P>
void compareWorkload(const std::string& folder, const char* file, Tally& tally) {
    Workload<P> w(file, workloadCapacity);
    if (!w.read(folder)) {
        return;
    }
    for (const int threads : {1, 0}) {
        comparePasses<P>(w, threads, tally);
    }
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = bench::benchSystemsFolder(argc, argv);
    const int cores = resolveThreadCount(0);
    std::printf("fast engine cost model on %d cores; times the best of %d runs\n", cores, bestOf);
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        printCosts<P>(folder, game.costs.at(0).c_str(), game.costs.at(1).c_str(), cores);
    });

    std::printf(
        "\nestimate (code constants) against the measured pass, one thread and every core\n");
    std::printf("%-18s %8s %3s %7s %2s %-5s %10s %10s %7s\n", "workload", "lines", "T", "threads",
                "j", "pass", "estimate", "measured", "ratio");
    Tally tally;
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        for (const std::string& file : game.all) {
            compareWorkload<P>(folder, file.c_str(), tally);
        }
    });
    std::printf(
        "%d passes, %d flagged (a pass of %.1f s or more within %.0fx, a shorter one "
        "shown as 0)\n",
        tally.passes, tally.flagged, longPass, allowedFactor);
    return 0;
}
