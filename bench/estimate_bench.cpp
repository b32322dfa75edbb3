// The fast engine's cost model on this machine: measures the constants of
// verify/fast_engine_costs.h and prints them beside the values in the code, then, for
// every benchmark workload and pass, on one thread and on every core, the estimate the
// window would show beside the measured time of the pass and their ratio. A pass of
// 0.2 s or more whose estimate is off by more than 3x, and a shorter pass whose
// estimate does not round to 0, are flagged.
//
// The constants come from passes with no bad subset, run through the engine itself and
// measured in the process's CPU time, which other work on the machine leaves nearly alone:
//  - a few lines over the whole pool, on one thread: the walk, a cost per subset;
//  - many lines over the whole pool, on one thread and on every core (all of them
//    started, whatever the subsets): the tables, a cost per line, split into the part
//    the threads share and the part they do not.
// Each figure is the best of a few runs: other work on the machine only ever adds time.
// The engines compiled for the run-time games are measured the same way, per pick size,
// over random lines grown until the pass meets no bad subset; their estimates (as
// sysproof-any shows them) are compared with their passes over random lines. The
// estimates are of wall time, and are compared with the wall time of the passes.
//
// Usage: estimate_bench [folder of the workloads]

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_games.h"
#include "bench/workload.h"
#include "core/any_game.h"
#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "platform/processor_count.h"
#include "session/any_game_session.h"
#include "verify/any_game_engine.h"
#include "verify/coverage_pass.h"
#include "verify/fast/engine.h"
#include "verify/fast_engine_costs.h"
#include "verify/pass_results.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

using bench::Workload;
using Clock = std::chrono::steady_clock;

constexpr int bestOf = 3;
constexpr double longPass = 0.2;     // passes at least this long are held to the bound
constexpr double allowedFactor = 3;  // estimate and time agree within this factor
constexpr std::int32_t workloadCapacity = 2100000;

// The least time of a few runs, as `now` reads the seconds: other work on the machine
// only ever adds time.
template <class Now, class Run>
double bestOfRuns(Now now, Run run) {
    double best = 0;
    for (int attempt = 0; attempt < bestOf; ++attempt) {
        const double start = now();
        run();
        const double seconds = now() - start;
        best = attempt == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// The least CPU time of the process over a few runs. A machine busy with other work
// stretches a pass's wall time and leaves its CPU time nearly as it is; the engine's
// threads wait for each other without spinning, so on every core the CPU time is the
// work of the threads: the part of a line that each thread repeats counts once per
// thread, the part they share out once.
template <class Run>
double bestCpuSeconds(Run run) {
    return bestOfRuns([] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }, run);
}

// The least wall time over a few runs: what the estimate foretells.
template <class Run>
double bestSeconds(Run run) {
    return bestOfRuns(
        [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }, run);
}

// One whole fast pass, straight through the engine with the given tuning: its CPU time.
template <class P, int J>
double enginePassCpuSeconds(const Workload<P>& w, int threads, const fast::FastTuning& tuning,
                            bool& whole) {
    PassResults results;
    const double seconds = bestCpuSeconds([&] {
        resetPassResults<P>(results);
        fast::runPass<P, J>(w.store.lines(), w.store.highestNumber(), results, threads, nullptr,
                            tuning);
    });
    whole = !results.stoppedAtBadSubset();
    return seconds;
}

// The three constants of a pass from its times over a few lines (the walk, one thread)
// and many lines (the tables, one thread and every core), both over the same numbers.
// The walk's and the tables' shares of each time are worked out from the other's cost,
// twice, starting from no cost per line.
struct PassTimes {
    double walk = 0;     // few lines, one thread
    double manyOne = 0;  // many lines, one thread
    double manyAll = 0;  // many lines, every core
    double fewLines = 0;
    double manyLines = 0;
    double subsets = 0;
};

PassCosts costsFromTimes(const PassTimes& t, int cores) {
    PassCosts costs;
    costs.subsetSeconds = t.walk / t.subsets;
    for (int round = 0; round < 2; ++round) {
        const double perLineOne =
            std::max(0.0, t.manyOne - t.subsets * costs.subsetSeconds) / t.manyLines;
        const double perLineAll =
            std::max(0.0, t.manyAll - t.subsets * costs.subsetSeconds / cores) / t.manyLines;
        // perLineOne = serial + shared, perLineAll = serial + shared / cores.
        const double shared =
            cores > 1 ? std::max(0.0, (perLineOne - perLineAll) * cores / (cores - 1)) : 0.0;
        costs.lineSharedSeconds = std::min(shared, perLineOne);
        costs.lineSerialSeconds = perLineOne - costs.lineSharedSeconds;
        costs.subsetSeconds = std::max(0.0, t.walk - t.fewLines * perLineOne) / t.subsets;
    }
    return costs;
}

// The three constants of pass J from a few lines and many lines over the whole pool.
template <class P, int J>
PassCosts measurePass(const Workload<P>& few, const Workload<P>& many, int cores) {
    fast::FastTuning everyThread;
    everyThread.subsetsPerThread = 0;
    bool whole[3];
    PassTimes times;
    times.walk = enginePassCpuSeconds<P, J>(few, 1, {}, whole[0]);
    times.manyOne = enginePassCpuSeconds<P, J>(many, 1, {}, whole[1]);
    // Every thread busy from start to end takes 1/cores of the CPU time in wall time.
    times.manyAll = enginePassCpuSeconds<P, J>(many, cores, everyThread, whole[2]) / cores;
    if (!whole[0] || !whole[1] || !whole[2]) {
        std::printf("  pass %d: a workload stopped at a bad subset; the figures are too low\n", J);
    }
    times.subsets = static_cast<double>(binomial(few.store.highestNumber(), J));
    times.fewLines = few.store.lineCount();
    times.manyLines = many.store.lineCount();
    return costsFromTimes(times, cores);
}

// One line of the game list: name = the costs of each pass, passes apart by commas.
void printCostLine(const std::string& name, std::span<const PassCosts> passes) {
    std::printf("  %s =", name.c_str());
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        std::printf("%s %.1e %.1e %.1e", pass > 0 ? "," : "", passes[pass].lineSerialSeconds,
                    passes[pass].lineSharedSeconds, passes[pass].subsetSeconds);
    }
    std::printf("\n");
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
    std::printf("  [%s]\n", std::string(P::programName).c_str());
    printCostLine("fast_engine_costs", measured);
}

struct Tally {
    int passes = 0;
    int flagged = 0;
};

// One pass's row: the estimate beside the measured time, flagged where they disagree.
void report(const std::string& name, std::int32_t lines, std::int32_t highest, int started, int j,
            bool stoppedAtBad, double estimate, double measured, Tally& tally) {
    const double ratio = estimate / measured;
    const char* flag = "";
    if (measured >= longPass && (ratio > allowedFactor || ratio < 1 / allowedFactor)) {
        flag = "  OUTSIDE 3x";
    } else if (measured < longPass && estimate >= 0.5) {
        flag = "  NOT SHOWN AS 0";
    }
    tally.passes += 1;
    tally.flagged += flag[0] != '\0' ? 1 : 0;
    std::printf("%-18s %8d %3d %7d %2d %-5s %10.4f %10.4f %7.2f%s\n", name.c_str(), lines, highest,
                started, j, stoppedAtBad ? "bad" : "whole", estimate, measured, ratio, flag);
}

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
        report(w.name, w.store.lineCount(), w.store.highestNumber(),
               passThreads(threads, binomial(w.store.highestNumber(), j)), j,
               results.stoppedAtBadSubset(), estimate, measured, tally);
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

// The engines compiled for the run-time games, one per pick size and floor, measured at
// the usual floor over one pool per pick size: one where the walk of pass K stays near
// a second on one thread.
struct RunTimeGame {
    int pick;
    int pool;
};
constexpr RunTimeGame runTimeGames[] = {{3, 90}, {4, 90}, {5, 90}, {6, 70}, {7, 45}};

// Random lines of 1..pool, the first ones through the numbers in turn so that every
// number is used, made as they are asked for: a system of n lines is the first n.
class RandomLines {
  public:
    RandomLines(int pick, int pool) : pick_(pick), pool_(pool), random_(7000 + pick * 100 + pool) {}

    LinesView first(std::int32_t count) {
        while (static_cast<std::int32_t>(block_.size() / pick_) < count) {
            addLine();
        }
        return LinesView{block_.data(), count, pick_};
    }
    int pick() const { return pick_; }
    int pool() const { return pool_; }

  private:
    void addLine() {
        std::vector<std::int32_t> line;
        while (static_cast<int>(line.size()) < pick_) {
            const std::int32_t n =
                next_ <= pool_
                    ? next_++
                    : static_cast<std::int32_t>(1 + random_() % static_cast<unsigned>(pool_));
            if (std::find(line.begin(), line.end(), n) == line.end()) {
                line.push_back(n);
            }
        }
        std::sort(line.begin(), line.end());
        block_.insert(block_.end(), line.begin(), line.end());
    }

    int pick_;
    int pool_;
    std::int32_t next_ = 1;
    std::mt19937_64 random_;
    std::vector<std::int32_t> block_;
};

// One pass on the run-time engine itself (never a built-in game's), with the tuning
// given; true when it met no bad subset.
bool runTimePass(const AnyGameRules& rules, int j, const LinesView& lines, int threads,
                 const fast::FastTuning& tuning) {
    PassResults results;
    resetAnyPassResults(rules, results);
    runAnyCoveragePass(rules, j, lines, rules.poolSize, results,
                       EngineOptions{EngineKind::Fast, threads, nullptr}, tuning);
    return !results.stoppedAtBadSubset();
}

// The fewest lines, doubling from `from`, over which pass j meets no bad subset.
std::int32_t wholePassLines(const AnyGameRules& rules, int j, RandomLines& lines, std::int32_t from,
                            int cores) {
    std::int32_t count = from;
    while (!runTimePass(rules, j, lines.first(count), cores, {})) {
        count *= 2;
    }
    return count;
}

// The costs of the passes K, K-1, K-2 (at least the floor and 2) of one pick size at
// the floor given.
std::vector<PassCosts> measureRunTimeEngine(const RunTimeGame& game, int floor, int cores) {
    const AnyGameRules rules{game.pick, game.pool, floor};
    RandomLines lines(game.pick, game.pool);
    fast::FastTuning everyThread;
    everyThread.subsetsPerThread = 0;
    std::vector<PassCosts> passes;
    std::int32_t few = (game.pool + game.pick - 1) / game.pick;
    for (int j = game.pick; j >= game.pick - 2 && j >= floor && j >= 2; --j) {
        few = wholePassLines(rules, j, lines, few, cores);
        const std::int32_t many = std::max(4 * few, 500000);
        PassTimes times;
        times.walk = bestCpuSeconds([&] { runTimePass(rules, j, lines.first(few), 1, {}); });
        times.manyOne = bestCpuSeconds([&] { runTimePass(rules, j, lines.first(many), 1, {}); });
        // Every thread busy from start to end takes 1/cores of the CPU time in wall time.
        times.manyAll =
            bestCpuSeconds([&] { runTimePass(rules, j, lines.first(many), cores, everyThread); }) /
            cores;
        times.fewLines = few;
        times.manyLines = many;
        times.subsets = static_cast<double>(binomial(game.pool, j));
        passes.push_back(costsFromTimes(times, cores));
        const PassCosts& code = runTimePassCosts(game.pick, j);
        const PassCosts& now = passes.back();
        std::printf(
            "  %d/%d floor %d pass %d (%d and %d lines): %.1e %.1e %.1e, in code %.1e %.1e "
            "%.1e\n",
            game.pick, game.pool, floor, j, few, many, now.lineSerialSeconds, now.lineSharedSeconds,
            now.subsetSeconds, code.lineSerialSeconds, code.lineSharedSeconds, code.subsetSeconds);
    }
    return passes;
}

// Every pick size's engines at the usual floor, printed as the game list holds them;
// then, for one pick size, the other floors beside it, to show what the floor changes.
void printRunTimeCosts(int cores) {
    std::printf(
        "\nrun-time engines' costs, at the usual floor, from CPU time (seconds; in code: "
        "games.ini)\n");
    std::vector<std::vector<PassCosts>> measured;
    for (const RunTimeGame& game : runTimeGames) {
        measured.push_back(measureRunTimeEngine(game, (game.pick + 1) / 2, cores));
    }
    std::printf("  other floors of one pick size:\n");
    for (const int floor : {2, 4}) {
        measureRunTimeEngine(runTimeGames[3], floor, cores);
    }
    std::printf("  [run-time-engines]\n");
    for (std::size_t at = 0; at < measured.size(); ++at) {
        printCostLine("fast_engine_costs_" + std::to_string(runTimeGames[at].pick), measured[at]);
    }
}

// The run-time games' estimate (as sysproof-any shows it) against their passes as a run
// makes them, over random lines of each measured pool.
void compareRunTimeGames(Tally& tally) {
    for (const RunTimeGame& game : runTimeGames) {
        const int floor = (game.pick + 1) / 2;
        AnyGameChoice choice{game.pick, game.pool, floor, defaultPassSizes(game.pick, floor)};
        RandomLines lines(game.pick, game.pool);
        for (const std::int32_t count : {20000, 1000000}) {
            const LinesView view = lines.first(count);
            for (const int threads : {1, 0}) {
                const EngineOptions options{EngineKind::Fast, threads, nullptr};
                const WorkEstimate estimate = estimateAnyGame(choice, count, game.pool, options);
                for (std::size_t pass = 0; pass < choice.passSizes.size(); ++pass) {
                    const int j = choice.passSizes[pass];
                    PassResults results;
                    const double measured = bestSeconds([&] {
                        resetAnyGameResults(choice, results);
                        runAnyGamePass(choice, j, view, game.pool, results, options);
                    });
                    const std::string name =
                        std::to_string(game.pick) + "/" + std::to_string(game.pool) + "-random";
                    report(name, count, game.pool, passThreads(threads, binomial(game.pool, j)), j,
                           results.stoppedAtBadSubset(), estimate.passSeconds[pass], measured,
                           tally);
                }
            }
        }
    }
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = bench::benchSystemsFolder(argc, argv);
    setEveryCoreCount(platform::usableProcessorCount());
    const int cores = everyCoreCount();
    std::printf("fast engine cost model on %d cores; times the best of %d runs\n", cores, bestOf);
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        printCosts<P>(folder, game.costs.at(0).c_str(), game.costs.at(1).c_str(), cores);
    });
    printRunTimeCosts(cores);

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
    compareRunTimeGames(tally);
    std::printf(
        "%d passes, %d flagged (a pass of %.1f s or more within %.0fx, a shorter one "
        "shown as 0)\n",
        tally.passes, tally.flagged, longPass, allowedFactor);
    return 0;
}
