// The wheel search on designs whose smallest sizes are known, size found against best
// known, and the candidates it scores per second on one thread and on every core.
//
//   wheel_bench [--seconds S] [--threads N] [--seed X] [--rows a,b,...]
//               [--accept tabu|late|anneal] [--work W]
//
// S is the time per row (default 4: `make bench` stays short; the figures of record
// use 60); N the chains (default: every core). W, the work of each chain in candidates
// scored, ends every search instead of S, the clock then far off: the same work on any
// machine and under valgrind, for counting instructions.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/processor_count.h"
#include "verify/pass_threads.h"
#include "wheel/guarantee_check.h"
#include "wheel/wheel_search.h"

namespace {

using namespace sysproof::wheel;

// One design: any draw of `drawn` of the `numbers` numbers must share at least `hits` with some
// line of `lineSize` numbers. {2, 6, 59, 6, 27} reads as 2 if 6 on 59 numbers, lines of 6, best
// known 27 lines.
struct Row {
    int hits, drawn, numbers, lineSize;
    long best;  // known smallest
};

// The order matters: main picks the 6/59 design as rows[6] and the 3 if 3 design as rows[4], while
// --rows counts from 1. Add new rows at the end, or adjust those indexes.
const std::vector<Row> rows = {
    {2, 2, 9, 3, 12},  {2, 2, 13, 4, 13}, {2, 2, 21, 5, 21}, {5, 5, 12, 6, 132},
    {3, 3, 22, 6, 77}, {2, 2, 31, 6, 31}, {2, 6, 59, 6, 27},
};

// The goals the last two figures are held to, printed beside them: the trim of two
// copies of the 6/59 wheel within its time and a little (4.2 s at 4 s), back at the
// wheel's own size; the 3 if 3 row's candidates per second on every core at least 11
// times those on one, with 15 cores (the same share of the cores elsewhere).
constexpr double trimOverrunShare = 0.05;
constexpr double scoringScalingPerCore = 11.0 / 15.0;

const char* verdict(bool met) {
    return met ? "ok" : "MISS";
}

WheelShape shapeOf(const Row& row) {
    WheelShape shape;
    shape.lineSize = row.lineSize;
    shape.guarantee = Guarantee{row.hits, row.drawn};
    for (int n = 1; n <= row.numbers; ++n) {
        shape.numbers.push_back(n);
    }
    return shape;
}

// Candidates scored per second of the wall clock and per second of processor time (the
// whole process's: std::clock).
struct ScoringRate {
    double perSecond = 0;
    double perProcessorSecond = 0;
    bool atBound = false;  // a chain reached the lower bound: the later ones stopped early
};

ScoringRate scoringRate(WheelTask task, const WheelShape& shape, SearchSettings settings) {
    const std::clock_t processorStart = std::clock();
    const WheelSearchResult result = searchWheel(task, shape, {}, settings);
    const double processor =
        static_cast<double>(std::clock() - processorStart) / static_cast<double>(CLOCKS_PER_SEC);
    const auto scored = static_cast<double>(result.candidatesScored);
    return ScoringRate{scored / result.seconds, scored / std::max(processor, 1e-9),
                       result.lineCount <= result.lowerBound};
}

// The scoring's scaling on the 3 if 3 row, one chain against `threads`, counted the same
// way at both: every chain a greedy and tabu chain (a fill of no lines is a build without
// the symmetric starts, which count d lines changed a move and score about a fifth as
// many per second), each the same work, the clock far off. Beside the wall-clock figure,
// the candidates per second of processor time, which other work on the machine leaves
// alone: near x1.0 when the chains do not slow each other down (shared cache lines, the
// memory's bandwidth). Last, for comparison, a build as it runs its chains, a fixed time.
void printScoringScaling(const WheelShape& shape, int threads, std::uint64_t seed,
                         Acceptance acceptance, std::int64_t work) {
    const char* label = "3 if 3, 22, lines of 6";
    SearchSettings settings;
    settings.seconds = 1e6;
    settings.workPerChain = work > 0 ? work : static_cast<std::int64_t>(2 * workPerSecond);
    settings.seed = seed;
    settings.acceptance = acceptance;
    settings.threads = 1;
    const ScoringRate one = scoringRate(WheelTask::fill, shape, settings);
    settings.threads = threads;
    const ScoringRate all = scoringRate(WheelTask::fill, shape, settings);
    const double goal = scoringScalingPerCore * threads;
    const double scaling = all.perSecond / one.perSecond;
    std::printf("%s, greedy and tabu chains, %lld candidates each:\n", label,
                static_cast<long long>(settings.workPerChain));
    std::printf("  %2d thread  %12.0f candidates/s         %12.0f per processor second\n", 1,
                one.perSecond, one.perProcessorSecond);
    std::printf(
        "  %2d threads %12.0f candidates/s (x%.1f) %12.0f per processor second (x%.2f); goal "
        "x%.1f %s%s\n",
        threads, all.perSecond, scaling, all.perProcessorSecond,
        all.perProcessorSecond / one.perProcessorSecond, goal, verdict(scaling >= goal),
        one.atBound || all.atBound ? " (a chain reached the bound, the later ones stopped)" : "");
    settings.seconds = 2;
    settings.workPerChain = work;
    settings.threads = 1;
    const ScoringRate buildOne = scoringRate(WheelTask::build, shape, settings);
    settings.threads = threads;
    const ScoringRate buildAll = scoringRate(WheelTask::build, shape, settings);
    std::printf(
        "%s, a build as it runs its chains (every other one symmetric first), 2 s: x%.1f, no "
        "goal (unlike work)\n",
        label, buildAll.perSecond / buildOne.perSecond);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 4;
    sysproof::setEveryCoreCount(sysproof::platform::usableProcessorCount());
    int threads = sysproof::everyCoreCount();
    std::uint64_t seed = 1;
    std::vector<bool> wanted(rows.size(), true);
    Acceptance acceptance = Acceptance::tabu;
    std::int64_t work = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--threads") == 0) {
            threads = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--rows") == 0) {
            wanted.assign(rows.size(), false);
            for (const char* at = argv[i + 1]; *at != '\0';) {
                char* end = nullptr;
                const long row = std::strtol(at, &end, 10);
                if (end == at) {
                    break;
                }
                if (row >= 1 && row <= static_cast<long>(rows.size())) {
                    wanted[static_cast<std::size_t>(row - 1)] = true;
                }
                at = *end == ',' ? end + 1 : end;
            }
        } else if (std::strcmp(argv[i], "--accept") == 0) {
            acceptance = std::strcmp(argv[i + 1], "anneal") == 0 ? Acceptance::annealing
                         : std::strcmp(argv[i + 1], "late") == 0 ? Acceptance::lateAcceptance
                                                                 : Acceptance::tabu;
        } else if (std::strcmp(argv[i], "--work") == 0) {
            work = std::atoll(argv[i + 1]);
        }
    }
    // The work ends the search; the clock, far off, only keeps its place.
    const auto limited = [&](SearchSettings settings) {
        if (work > 0) {
            settings.workPerChain = work;
            settings.seconds = 1e6;
        }
        return settings;
    };
    std::printf("wheel search: %.1f s per row, %d threads, seed %llu\n", seconds, threads,
                static_cast<unsigned long long>(seed));
    std::printf("%-28s %6s %6s %6s %8s %10s %12s %9s\n", "guarantee, numbers, line", "found",
                "best", "bound", "ratio", "seconds", "scored/s", "counts MB");
    int equal = 0;
    int within = 0;
    int shown = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!wanted[r]) {
            continue;
        }
        const Row& row = rows[r];
        const WheelShape shape = shapeOf(row);
        SearchSettings settings;
        settings.seconds = seconds;
        settings.threads = threads;
        settings.seed = seed;
        settings.acceptance = acceptance;
        const WheelSearchResult result =
            searchWheel(WheelTask::build, shape, {}, limited(settings));
        const GuaranteeCheck check = checkGuarantee(shape, result.lines, 0);
        char label[64];
        std::snprintf(label, sizeof label, "%d if %d, %d, lines of %d", row.hits, row.drawn,
                      row.numbers, row.lineSize);
        std::printf("%-28s %6lld %6ld %6lld %8.3f %10.1f %12.0f %9.1f%s\n", label,
                    static_cast<long long>(result.lineCount), row.best,
                    static_cast<long long>(result.lowerBound),
                    static_cast<double>(result.lineCount) / static_cast<double>(row.best),
                    result.seconds, static_cast<double>(result.candidatesScored) / result.seconds,
                    static_cast<double>(result.countsBytes) / (1 << 20),
                    check.holds() ? "" : "  MISSES THE GUARANTEE");
        std::fflush(stdout);
        ++shown;
        equal += result.lineCount == row.best ? 1 : 0;
        within += result.lineCount * 10 <= row.best * 11 ? 1 : 0;
    }
    std::printf("%d of %d rows equal to the best known, %d within 10%%\n", equal, shown, within);

    // Fill and trim over the 6/59 game's 45 million draws: fill of part of the built wheel
    // adds no more than the build, trim of two copies of it gives back its size, both
    // within their time.
    if (wanted[6]) {
        const WheelShape shape = shapeOf(rows[6]);
        SearchSettings settings;
        settings.seconds = seconds;
        settings.threads = threads;
        settings.seed = seed;
        const WheelSearchResult built = searchWheel(WheelTask::build, shape, {}, limited(settings));
        const std::vector<std::int32_t> part(built.lines.begin(), built.lines.begin() + 20 * 6);
        const WheelSearchResult filled =
            searchWheel(WheelTask::fill, shape, part, limited(settings));
        std::printf("6/59 fill of 20 of its %lld lines: %lld lines, %.1f s of %.1f%s\n",
                    static_cast<long long>(built.lineCount),
                    static_cast<long long>(filled.lineCount), filled.seconds, seconds,
                    checkGuarantee(shape, filled.lines, 0).holds() ? "" : "  MISSES THE GUARANTEE");
        std::vector<std::int32_t> doubled = built.lines;
        doubled.insert(doubled.end(), built.lines.begin(), built.lines.end());
        const WheelSearchResult trimmed =
            searchWheel(WheelTask::trim, shape, doubled, limited(settings));
        const double trimLimit = seconds * (1 + trimOverrunShare);
        std::printf(
            "6/59 trim of two copies: %lld lines, %.1f s of %.1f, %.1f MB%s%s; goal "
            "within %.1f s %s, %lld lines %s\n",
            static_cast<long long>(trimmed.lineCount), trimmed.seconds, seconds,
            static_cast<double>(trimmed.countsBytes) / (1 << 20),
            trimmed.countsUnbuilt ? ", out of work before its counts" : "",
            trimmed.timeRanOut ? ", the clock cut in" : "", trimLimit,
            verdict(trimmed.seconds <= trimLimit), static_cast<long long>(built.lineCount),
            verdict(trimmed.lineCount == built.lineCount));
        std::fflush(stdout);
    }

    printScoringScaling(shapeOf(rows[4]), threads, seed, acceptance, work);
    return 0;
}
