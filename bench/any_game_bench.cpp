// The engines of the games chosen at run time on large systems of other games, and on the
// built-in games' workloads against their own instances:
//  - 6/49, 20,000 random lines over all 49 numbers: the check's passes and the analysis;
//  - 6/90, random lines over all 90 numbers until pass 6 finds no bad set: the check's
//    three passes on every core, pass 6 on 1 thread against every core, the analysis,
//    and the peak memory of the process after it;
//  - 7/39 and 6/60: the check and the analysis on the instances every other game runs on
//    against the game's own (the run-time entry itself hands such rules to the latter).
// Times are the best of a few runs, in seconds. The 6/90 system is also written to
// build/bench-systems/6of90-cover.txt, for timing the program as a whole.
//
// Usage: any_game_bench [folder of the workloads]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_games.h"
#include "bench/workload.h"
#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/processor_count.h"
#include "verify/analysis/analysis.h"
#include "verify/any_game/any_game_parts.h"
#include "verify/any_game_engine.h"
#include "verify/coverage_pass.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of `runs` runs of f.
template <class F>
double bestOf(int runs, F&& f) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        f();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

struct System {
    int pick = 0;
    std::vector<std::int32_t> block;
    std::int32_t highest = 0;

    std::int32_t lineCount() const { return static_cast<std::int32_t>(block.size()) / pick; }
    LinesView view() const { return LinesView{block.data(), lineCount(), pick}; }
};

// `lines` random lines of 1..pool; the first lines go through the numbers in turn, so
// every number is used.
void addRandomLines(System& system, int pool, int lines, std::mt19937_64& random) {
    int next = 1;
    for (int r = 0; r < lines; ++r) {
        std::vector<std::int32_t> line;
        while (static_cast<int>(line.size()) < system.pick) {
            std::int32_t n;
            if (next <= pool) {
                n = next++;
            } else {
                n = static_cast<std::int32_t>(1 + random() % static_cast<std::uint64_t>(pool));
            }
            if (std::find(line.begin(), line.end(), n) == line.end()) {
                line.push_back(n);
            }
        }
        std::sort(line.begin(), line.end());
        system.block.insert(system.block.end(), line.begin(), line.end());
        system.highest = std::max(system.highest, line.back());
    }
}

PassResults checkPass(const AnyGameRules& rules, const System& system, int j, int threads) {
    PassResults results;
    resetAnyPassResults(rules, results);
    runAnyCoveragePass(rules, j, system.view(), system.highest, results,
                       EngineOptions{EngineKind::Fast, threads, nullptr});
    return results;
}

std::string firstBadText(const PassResults& results, int j) {
    if (!results.stoppedAtBadSubset()) {
        return "none";
    }
    char text[64];
    int used = 0;
    for (int k = 1; k <= j; ++k) {
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                              k > 1 ? ",%d" : "%d", results.firstBad[k]);
    }
    return text;
}

std::vector<int> usualPasses(const AnyGameRules& rules) {
    std::vector<int> passes;
    for (int j = rules.pickSize; j >= rules.pickSize - 2 && j >= rules.prizeFloor; --j) {
        passes.push_back(j);
    }
    return passes;
}

double analysisSeconds(const AnyGameRules& rules, const System& system, int threads, int runs) {
    EngineOptions options{EngineKind::Fast, threads};
    options.holeLevel = rules.prizeFloor;
    return bestOf(runs, [&] {
        analyzeAnySystem(rules, usualPasses(rules), system.view(), system.highest, true, options);
    });
}

int cores = 1;  // every core: set by main()

// The check's passes, 1 thread and every core, then the analysis.
double benchGame(const char* name, const AnyGameRules& rules, const System& system, int runs) {
    std::printf("%s, %d lines over 1..%d\n", name, system.lineCount(), system.highest);
    double allCores = 0;
    for (const int j : usualPasses(rules)) {
        PassResults one;
        PassResults all;
        const double oneSeconds = bestOf(runs, [&] { one = checkPass(rules, system, j, 1); });
        const double allSeconds = bestOf(runs, [&] { all = checkPass(rules, system, j, 0); });
        allCores += allSeconds;
        std::printf(
            "  check pass %d: %11d tested, first bad %-18s %8.4f s 1 thread, %8.4f s "
            "%d cores, %5.1fx%s\n",
            j, all.testedCount, firstBadText(all, j).c_str(), oneSeconds, allSeconds, cores,
            oneSeconds / allSeconds,
            one.testedCount == all.testedCount && one.worst == all.worst ? "" : "  THREADS DIFFER");
    }
    const double analysisOne = analysisSeconds(rules, system, 1, 1);
    const double analysisAll = analysisSeconds(rules, system, 0, runs);
    std::printf(
        "  check, every pass: %.4f s on %d cores; analysis (every number): %.4f s 1 "
        "thread, %.4f s %d cores, %.2fx the check\n",
        allCores, cores, analysisOne, analysisAll, cores, analysisAll / allCores);
    return allCores;
}

// The analysis of a game of the usual floor on its own instance against the instance
// that counts every win level (which unusual floors run on): what the usual floor's
// instances of the analysis save.
template <int K>
void benchAnalysisInstances(const AnyGameRules& rules, const System& system) {
    EngineOptions options{EngineKind::Fast, 0};
    options.holeLevel = rules.prizeFloor;
    const std::vector<int> passes = usualPasses(rules);
    const double usual = bestOf(2, [&] {
        AnyPassesRun run;
        analyzeAnyPasses<K, usualPrizeFloor(K)>(rules.prizeFloor, passes, passes.size(),
                                                system.view(), system.highest, true, options, run);
    });
    const double everyLevel = bestOf(2, [&] {
        AnyPassesRun run;
        analyzeAnyPasses<K, 1>(rules.prizeFloor, passes, passes.size(), system.view(),
                               system.highest, true, options, run);
    });
    std::printf(
        "  analysis on the usual floor's instance %.4f s, on the every-level one %.4f "
        "s (%.2fx)\n",
        usual, everyLevel, everyLevel / usual);
}

void writeSystem(const System& system, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::printf("  (cannot write %s)\n", path.c_str());
        return;
    }
    for (std::int32_t r = 0; r < system.lineCount(); ++r) {
        std::fprintf(file, "%d", r + 1);
        for (int i = 0; i < system.pick; ++i) {
            std::fprintf(file, ",%d", system.block[static_cast<std::size_t>(r) * system.pick + i]);
        }
        std::fprintf(file, "\r\n");
    }
    std::fclose(file);
}

void bench6of49() {
    std::mt19937_64 random(649);
    System system{6, {}, 0};
    addRandomLines(system, 49, 20000, random);
    benchGame("6/49", AnyGameRules{6, 49, 3}, system, 3);
    benchAnalysisInstances<6>(AnyGameRules{6, 49, 3}, system);
}

void bench6of90(const std::string& folder) {
    const AnyGameRules rules{6, 90, 3};
    std::mt19937_64 random(690);
    System system{6, {}, 0};
    addRandomLines(system, 90, 9000, random);
    // More lines until no 6-set of the 90 numbers is bad.
    while (checkPass(rules, system, 6, 0).stoppedAtBadSubset()) {
        addRandomLines(system, 90, 500, random);
    }
    writeSystem(system, folder + "/6of90-cover.txt");
    benchGame("6/90, no bad set in pass 6", rules, system, 3);
    benchAnalysisInstances<6>(rules, system);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak memory of this process so far: %.0f MB\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    // Scaling from 1 thread up on pass 6.
    std::printf("  pass 6 by threads:");
    const double one = bestOf(2, [&] { checkPass(rules, system, 6, 1); });
    for (const int threads : {1, 2, 4, 8, cores}) {
        const double seconds = bestOf(3, [&] { checkPass(rules, system, 6, threads); });
        std::printf("  %d: %.3f s (%.1fx)", threads, seconds, one / seconds);
    }
    std::printf("\n");
}

// The check on the run-time games' instances against the game's own, per pass; then the
// analysis likewise.
template <class P>
void benchBuiltIn(const std::string& folder, const std::string& file) {
    bench::Workload<P> w(file, 3000000);
    if (!w.read(folder)) {
        return;
    }
    const AnyGameRules rules{P::pickSize, P::poolSize, P::prizeFloor};
    const LinesView lines = w.store.lines();
    const std::int32_t highest = w.store.highestNumber();
    for (const int threads : {1, 0}) {
        for (const int j : P::passSizes) {
            const double own = bestOf(3, [&] {
                PassResults results;
                resetPassResults<P>(results);
                runCoveragePass<P>(j, lines, highest, results,
                                   EngineOptions{EngineKind::Fast, threads, nullptr});
            });
            const double any = bestOf(3, [&] {
                PassResults results;
                resetAnyPassResults(rules, results);
                runAnyCoveragePass(rules, j, lines, highest, results,
                                   EngineOptions{EngineKind::Fast, threads, nullptr}, {});
            });
            std::printf(
                "  %-18s check pass %d, %2d threads: own %.4f s, run-time %.4f s, "
                "%.2fx\n",
                file.c_str(), j, threads == 0 ? cores : 1, own, any, any / own);
        }
        EngineOptions options{EngineKind::Fast, threads};
        options.holeLevel = P::prizeFloor;
        const double own = bestOf(2, [&] { analyzeSystem<P>(lines, highest, false, options); });
        const std::vector<int> passes(P::passSizes.begin(), P::passSizes.end());
        const double any = bestOf(2, [&] {
            AnyPassesRun run;
            analyzeAnyPasses<P::pickSize, P::prizeFloor>(P::prizeFloor, passes, passes.size(),
                                                         lines, highest, false, options, run);
        });
        std::printf("  %-18s analysis,     %2d threads: own %.4f s, run-time %.4f s, %.2fx\n",
                    file.c_str(), threads == 0 ? cores : 1, own, any, any / own);
    }
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = bench::benchSystemsFolder(argc, argv);
    setEveryCoreCount(platform::usableProcessorCount());
    cores = everyCoreCount();
    std::printf("games chosen at run time; times in seconds, the best of a few runs\n");
    bench6of49();
    bench6of90(folder);
    std::printf("the built-in games on the run-time games' instances against their own\n");
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        for (const std::string& file : game.checked) {
            benchBuiltIn<P>(folder, file);
        }
    });
    return 0;
}
