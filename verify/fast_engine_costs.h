#pragma once

// What a pass of the fast engine costs on the machine the program was tuned on, and the
// seconds a pass of a given system takes from it. bench/estimate_bench measures the
// constants (`make bench` prints them beside these) and checks the seconds against
// timed passes.
//
// A pass spends its time in two places:
//  - building the count tables: every stored line adds itself to the count of each of
//    its k-subsets. Each thread counts a slice of the tables but reads every line, so
//    a part of the cost per line is shared out among the threads and a part is not;
//  - the walk over the j-subsets of 1..T, shared out among the threads.
// A pass that stops early at a bad subset does less walking: the seconds are those of
// the whole pass, the most it can take.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "verify/pass_threads.h"

namespace sysproof {

// What one pass costs: seconds per stored line that no number of threads shortens,
// seconds per stored line that the threads share, and seconds per subset of the walk
// on one thread.
struct PassCosts {
    double lineSerialSeconds = 0;
    double lineSharedSeconds = 0;
    double subsetSeconds = 0;
};

// In pass order, as bench/estimate_bench measured them on a 15-core machine, with the
// lines spread over the whole pool (T equal to poolSize), where the tables are largest:
// a system over fewer numbers takes less. games.ini holds each game's, in the form
// `make bench` prints them.
template <class P>
struct FastEngineCosts;

// The engines compiled for the games no built-in program serves, one entry per pick
// size: the costs of its passes from the pick size down, measured at the usual prize
// floor over a pool of the pick size's own (bench/estimate_bench prints them). The same
// section of games.ini gives their literal engine's rates, `runTimeEstimateRates`, the
// subsets per second of the first, second and third pass of any such game.
struct RunTimeEngineCosts {
    int pickSize = 0;
    int passCount = 0;  // pick size, pick size - 1, ... down to 2 at most
    std::array<PassCosts, 3> passes{};
};

}  // namespace sysproof

#include "verify/fast_engine_cost_list.h"

namespace sysproof {

// The threads that really run side by side: those the pass starts, up to the cores.
inline int concurrentThreads(int requested, std::int64_t subsets) {
    const int started = passThreads(requested, subsets);
    return std::min(started, everyCoreCount());
}

// Seconds of a pass over `subsets` subsets of lineCount lines, `threads` requested
// (0: every core).
inline double passSeconds(const PassCosts& costs, std::int32_t lineCount, std::int64_t subsets,
                          int threads) {
    const double parallel = concurrentThreads(threads, subsets);
    const double lines = lineCount;
    return lines * (costs.lineSerialSeconds + costs.lineSharedSeconds / parallel) +
           static_cast<double>(subsets) * costs.subsetSeconds / parallel;
}

// The measured costs of a run-time game's pass of j numbers (2 <= j <= pickSize, pick
// size 3 to 7): the entry of its size, or of the smallest size measured below it.
inline const PassCosts& runTimePassCosts(int pickSize, int j) {
    const RunTimeEngineCosts* entry = &runTimeEngineCosts[0];
    for (const RunTimeEngineCosts& costs : runTimeEngineCosts) {
        entry = costs.pickSize == pickSize ? &costs : entry;
    }
    const int at = std::min(pickSize - j, entry->passCount - 1);
    return entry->passes[static_cast<std::size_t>(std::max(at, 0))];
}

// Seconds of pass `pass` (0, 1, 2) for lineCount lines over 1..highestNumber.
template <class P>
double fastPassSeconds(std::size_t pass, std::int32_t lineCount, std::int32_t highestNumber,
                       int threads) {
    return passSeconds(FastEngineCosts<P>::passes[pass], lineCount,
                       binomial(highestNumber, P::passSizes[pass]), threads);
}

}  // namespace sysproof
