// The whole analysis beside the check on the benchmark workloads (written by
// scripts/make-bench-systems into build/bench-systems/): for each, the check's three
// passes and the analysis's, on one thread and on every core, with the ratios; the
// memory of the largest pass's count tables and counters; and the speed at which the
// holes file is written from a system whose first pass is almost all holes.
//
// Usage: analysis_bench [folder of the workloads]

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
#include "core/system_store.h"
#include "platform/output_file.h"
#include "platform/processor_count.h"
#include "verify/analysis/analysis.h"
#include "verify/analysis/pass_tally.h"
#include "verify/analysis/win_counter.h"
#include "verify/coverage_pass.h"
#include "verify/fast/tables.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Workload;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int repeats = 7;  // best of; other work on the machine only adds time

// Times run() as a whole `repeats` times and returns the smallest wall time. Any setup done inside
// the callable is therefore counted, so callers keep what should not be timed outside it.
template <class F>
double bestSeconds(F&& run) {
    double best = 0;
    for (int r = 0; r < repeats; ++r) {
        const Clock::time_point start = Clock::now();
        run();
        const double seconds = secondsSince(start);
        // The first run has to replace the starting 0; otherwise std::min would keep 0 and every
        // result would be 0 seconds.
        best = r == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// One timed run covers all of P::passSizes in a row, so the result is the best complete check and
// not a sum of the best times of single passes. A thread count of 0 stands for every core.
template <class P>
double checkSeconds(const Workload<P>& w, int threads) {
    return bestSeconds([&] {
        for (const int j : P::passSizes) {
            PassResults results;
            // Each pass starts from reset results, so nothing found by the pass before it carries
            // over.
            resetPassResults<P>(results);
            runCoveragePass<P>(j, w.store.lines(), w.store.highestNumber(), results,
                               EngineOptions{EngineKind::Fast, threads, nullptr});
        }
    });
}

// Times analyzeSystem with the same options on each repeat; a sink given here would be handed to
// all of the runs. With the defaults there is no sink and the hole level is the game's prize
// floor.
template <class P>
double analysisSeconds(const Workload<P>& w, int threads, HoleSink* holes = nullptr,
                       int holeLevel = P::prizeFloor) {
    EngineOptions options{EngineKind::Fast, threads};
    options.holeLevel = holeLevel;
    options.holes = holes;
    return bestSeconds(
        [&] { analyzeSystem<P>(w.store.lines(), w.store.highestNumber(), false, options); });
}

// The largest tables and counters of any pass, beyond the store.
template <class P>
double passMegabytes(const Workload<P>& w, int workers) {
    // The same `false` as in analysisSeconds, so that the tables are sized for the numbers the
    // timed analysis works on.
    const int v = enumerateNumbers<P>(w.store.lines(), w.store.highestNumber(), false).size();
    const std::int32_t lines = w.store.lineCount();
    // A count of lines cannot exceed the number of lines, so up to 65535 lines fit in 16 bits;
    // from 65536 on the 32-bit tables are the ones to measure.
    const bool narrow = lines <= 65535;
    double largest = 0;
    // The pass size is a template argument, so the passes are unfolded at compile time instead of
    // looped over. Each contributes its table bytes plus, per worker and win level, one 32-bit
    // counter for each value from 0 to the line count, capped at denseLimit counters. With 1,000
    // lines, 8 workers and a limit above 1,000, that is 8 * 1,001 * 4 = 32,032 bytes per level.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((largest = std::max(
              largest,
              static_cast<double>(
                  (narrow
                       ? fast::CountTables<P, P::passSizes[I], 1, std::uint16_t>::bytesFor(lines, v)
                       : fast::CountTables<P, P::passSizes[I], 1, std::int32_t>::bytesFor(lines,
                                                                                          v)) +
                  static_cast<std::size_t>(workers) * PassLevels<P, P::passSizes[I]>::count *
                      (static_cast<std::size_t>(
                           std::min<std::int64_t>(lines, WinCounter::denseLimit - 1)) +
                       1) *
                      sizeof(std::uint32_t)))),
         ...);
    }
    (std::make_index_sequence<P::passSizes.size()>{});
    return largest / (1024.0 * 1024.0);
}

template <class P>
void benchWorkload(const std::string& folder, const std::string& file, int cores) {
    Workload<P> w(file, 100000);
    // A workload that cannot be read gets no row, and the benchmark goes on with the next one.
    if (!w.read(folder)) {
        return;
    }
    const double check1 = checkSeconds(w, 1);
    const double checkAll = checkSeconds(w, 0);
    const double analysis1 = analysisSeconds(w, 1);
    const double analysisAll = analysisSeconds(w, 0);
    // The first two ratios are analysis over check, so 2.00x means the analysis takes twice as
    // long. The next two are one thread over every core, so there a higher figure means better
    // scaling.
    std::printf("%-16s %6d %10.4f %10.4f %10.4f %10.4f %8.2fx %8.2fx %7.1fx %7.1fx %8.1f\n",
                file.c_str(), w.store.lineCount(), check1, checkAll, analysis1, analysisAll,
                analysis1 / check1, analysisAll / checkAll, check1 / checkAll,
                analysis1 / analysisAll, passMegabytes(w, cores));
}

// Counts the bytes and writes them on, as the program's holes file does.
class FileSink : public HoleSink {
  public:
    // Keeps only a reference: the output file must outlive the sink, and opening and finishing it
    // stay with the caller.
    explicit FileSink(platform::OutputFile& file) : file_(file) {}
    void write(std::string_view rows) override {
        // Counts the bytes handed over, before the file has dealt with them.
        bytes += rows.size();
        file_.write(rows);
    }
    std::size_t bytes = 0;

  private:
    platform::OutputFile& file_;
};

template <class P>
void benchHoles(const std::string& folder, const std::string& file) {
    Workload<P> w(file, 100000);
    if (!w.read(folder)) {
        return;
    }
    const std::string path = folder + "/holes-bench.csv";
    // Holes below pickSize: every subset of the first pass that is not a line is a hole.
    EngineOptions options;
    // See benchHoles' timing below: this level makes the amount of text written as large as the
    // first pass allows.
    options.holeLevel = P::pickSize;
    double best = 0;
    double megabytes = 0;
    for (int r = 0; r < repeats; ++r) {
        platform::OutputFile out;
        std::string reason;
        // Opening comes before the clock starts, so its cost is not part of the measured time.
        if (!out.open(platform::lookAtOutputTarget(path), reason)) {
            std::printf("holes file %s cannot be written: %s\n", path.c_str(), reason.c_str());
            return;
        }
        FileSink sink(out);
        // The sink lives for one round only, so the pointer has to be set anew each time before
        // the analysis runs.
        options.holes = &sink;
        const Clock::time_point start = Clock::now();
        analyzeSystem<P>(w.store.lines(), w.store.highestNumber(), true, options);
        // The file is committed only once finish() has succeeded, and both steps fall within the
        // measured time along with the analysis.
        if (out.finish(reason)) {
            out.commit(reason);
        }
        const double seconds = secondsSince(start);
        best = r == 0 ? seconds : std::min(best, seconds);
        // A new sink starts at 0 bytes each round, so this is the size of one file and not a total
        // over the repeats.
        megabytes = static_cast<double>(sink.bytes) / (1024.0 * 1024.0);
    }
    std::remove(path.c_str());
    std::printf(
        "holes file of %s over every number, holes below %d: %.0f MB in %.3f s, %.0f MB/s\n",
        file.c_str(), P::pickSize, megabytes, best, megabytes / best);
}

}  // namespace
}  // namespace sysproof

int main(int argc, char** argv) {
    using namespace sysproof;
    const std::string folder = bench::benchSystemsFolder(argc, argv);
    // Has to come before everyCoreCount() and before the timings that ask for 0 threads, which
    // rely on this count.
    setEveryCoreCount(platform::usableProcessorCount());
    const int cores = everyCoreCount();
    std::printf(
        "the check's three passes against the whole analysis's, fast engine, on 1 thread and "
        "on all %d cores; seconds, best of %d; MB: the largest pass's tables and counters\n",
        cores, repeats);
    std::printf("%-16s %6s %10s %10s %10s %10s %9s %9s %8s %8s %8s\n", "workload", "lines",
                "check 1t", "check all", "analyze 1t", "analyze all", "an/ch 1t", "an/ch all",
                "check x", "analyze x", "MB");
    forEachBenchGame([&]<class P>(const BenchGame& game) {
        for (const std::string& file : game.checked) {
            benchWorkload<P>(folder, file.c_str(), cores);
        }
    });
    benchHoles<Lotto7of39>(folder, "7of39-100.txt");
    return 0;
}
