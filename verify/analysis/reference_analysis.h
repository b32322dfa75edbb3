/*
 * Walks the subsets one at a time and counts, for each, how many stored lines hold 0, 1, 2 and so
 * on of its numbers. Those counts go to a PassTally, and the largest hit count among them decides
 * whether the subset is a hole. Holes are counted, the first ones listed in the result, and their
 * rows buffered for the sink. The tally's counts reach the result only through report, so each way
 * out calls it.
 */
#pragma once

// The literal analysis: every j-subset of the enumerated numbers in lexicographic
// order, every stored line compared with it. It is the reference that the fast
// analysis must agree with exactly.

#include <cstdint>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/hole_rows.h"
#include "verify/analysis/pass_tally.h"
#include "verify/engine_options.h"
#include "verify/reference_engine.h"

namespace sysproof::reference {

// Needs at least J enumerated numbers, because the first subset is read before nextSubset is asked
// for another. Whatever result held before is discarded.
template <class P, int J>
void analyzePass(const LinesView& lines, const EnumeratedNumbers<P>& numbers,
                 const EngineOptions& options, AnalysisPassResult& result) {
    static_assert(J >= 1 && J <= P::pickSize);
    constexpr int topHit = PassTally<P, J>::topHit;
    const int v = numbers.size();
    result = AnalysisPassResult{};
    result.size = J;
    result.subsets = binomial(v, J);

    if (options.progress != nullptr) {
        options.progress->total.store(result.subsets, std::memory_order_relaxed);
        options.progress->done.store(0, std::memory_order_relaxed);
    }
    constexpr std::int64_t progressStep = std::int64_t{1} << 12;
    std::int64_t examined = 0;

    PassTally<P, J> tally(lines.count);
    // The other shares report zero counts but keep subsets at C(v, J): sumOfShares adds the counts
    // and takes the largest subsets.
    if (!options.share.walksWhole() && options.share.part != 0) {
        tally.report(result);  // the first share walks the pass whole
        return;
    }
    HoleRowFormatter formatter;
    HoleRowBuffer rows;

    int index[J];  // positions in numbers, ascending
    std::int32_t good[J];
    for (int k = 0; k < J; ++k) {
        index[k] = k;
    }
    while (true) {
        for (int k = 0; k < J; ++k) {
            good[k] = numbers.numbers[index[k]];
        }
        std::int64_t hit[maxPickSize + 1] = {};
        for (std::int32_t r = 0; r < lines.count; ++r) {
            const std::int32_t* line = lines.line(r);
            int hits = 0;
            for (int i = 0; i < P::pickSize; ++i) {
                hits += isGood<J>(line[i], good) ? 1 : 0;
            }
            ++hit[hits];
        }
        // Slot 0 is not tested, so best is 0 when there are no lines. With J = 3 and hit = {5, 2,
        // 1, 0}, best drops from 3 to 2, and a holeLevel of 3 makes the subset a hole.
        int best = topHit;
        while (best > 0 && hit[best] == 0) {
            --best;
        }
        tally.add(hit, best);
        if (best < options.holeLevel) {
            // Tested before the count rises, so exactly the first listedHoleCount holes are kept
            // while counting goes on.
            if (result.holes < listedHoleCount) {
                result.firstHoles.emplace_back(good, good + J);
            }
            ++result.holes;
            if (options.holes != nullptr) {
                rows.append(formatter, J, good);
                if (rows.size() >= holeFlushBytes) {
                    options.holes->write(rows.rows());
                    rows.clear();
                }
            }
        }

        ++examined;
        // The mask stands for a remainder only while progressStep is a power of two.
        if (options.progress != nullptr && (examined & (progressStep - 1)) == 0) {
            options.progress->done.store(examined, std::memory_order_relaxed);
        }

        if (!nextSubset(index, J, v)) {
            break;
        }
    }
    // Hands on the rows left since the last flush, which never reached holeFlushBytes.
    if (options.holes != nullptr && rows.size() > 0) {
        options.holes->write(rows.rows());
    }
    if (options.progress != nullptr) {
        options.progress->done.store(examined, std::memory_order_relaxed);
    }
    tally.report(result);
}

}  // namespace sysproof::reference
