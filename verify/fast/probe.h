#pragma once

// The start of a pass subset by subset, in the literal pass's order and with its
// bookkeeping, but without scanning every line for every subset: the hits of each line
// on the first j - 1 numbers are kept up to date as those numbers change, so a subset
// only costs the lines that hold its last number. Many systems meet a bad subset
// within the first few thousand subsets; this finds it without paying for the count
// tables, and it finishes small passes outright.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/histogram_rule.h"
#include "verify/pass_results.h"

namespace sysproof::fast {

template <class P, int J>
class SweepProbe {
  public:
    // Builds the index of the lines by number (may throw std::bad_alloc).
    SweepProbe(const LinesView& lines, std::int32_t highest)
        : highest_(highest),
          firstHolder_(static_cast<std::size_t>(highest) + 2, 0),
          holders_(static_cast<std::size_t>(lines.count) * P::pickSize),
          prefixHits_(static_cast<std::size_t>(lines.count), 0) {
        const std::int32_t* line = lines.numbers;
        for (std::int32_t r = 0; r < lines.count; ++r, line += lines.stride) {
            for (int i = 0; i < P::pickSize; ++i) {
                ++firstHolder_[line[i] + 1];
            }
        }
        for (int n = 1; n <= highest + 1; ++n) {
            firstHolder_[n] += firstHolder_[n - 1];
        }
        std::vector<std::int32_t> next(firstHolder_.begin(), firstHolder_.end() - 1);
        line = lines.numbers;
        for (std::int32_t r = 0; r < lines.count; ++r, line += lines.stride) {
            for (int i = 0; i < P::pickSize; ++i) {
                holders_[next[line[i]]++] = r;
            }
        }
        prefixHistogram_.fill(0);
        prefixHistogram_[0] = lines.count;
    }

    // Examines subsets until the pass ends or about `budget` line updates (counted from
    // the start of the probe) are spent; a later call goes on where this one left off.
    // Returns true when the pass ended, with every result written as the literal pass
    // writes it; returns false and leaves `results` alone otherwise.
    bool run(std::int64_t budget, PassResults& results) {
        if (!started_) {
            start(results);
        }
        while (true) {
            // Every last number above the prefix, smallest first.
            while (nextLast_ <= highest_) {
                if (examine(nextLast_++)) {
                    results = local_;
                    return true;
                }
                if (spent_ > budget) {
                    return false;
                }
            }
            if (!nextPrefix()) {
                local_.testedCount = examined_;
                results = local_;
                return true;
            }
        }
    }

  private:
    void start(const PassResults& results) {
        local_ = results;
        firstNumbers(prefix_, J - 1);
        for (int k = 0; k < J - 1; ++k) {
            spent_ += shift(prefix_[k], +1);
        }
        nextLast_ = prefix_[J - 2] + 1;
        started_ = true;
    }

    // The subset of the prefix and x: its histogram, then the judgement. Returns true
    // when it is bad, with the pass's results written.
    bool examine(std::int32_t x) {
        HitHistogram& hit = local_.hit;
        hit = prefixHistogram_;
        for (std::int32_t h = firstHolder_[x]; h < firstHolder_[x + 1]; ++h) {
            const int hits = prefixHits_[holders_[h]];
            --hit[hits];
            ++hit[hits + 1];
        }
        spent_ += firstHolder_[x + 1] - firstHolder_[x] + 1;
        ++examined_;
        if (!judgeHistogram<P>(local_)) {
            return false;
        }
        for (int k = 0; k < J - 1; ++k) {
            local_.firstBad[k + 1] = prefix_[k];
        }
        local_.firstBad[J] = x;
        local_.testedCount = examined_;
        return true;
    }

    // The next prefix of the literal order; the last number then starts above it.
    // Returns false after the last.
    bool nextPrefix() {
        std::int32_t next[J - 1];
        std::copy(prefix_, prefix_ + J - 1, next);
        if (!nextNumbers(next, J - 1, highest_ - 1)) {
            return false;
        }
        int position = 0;
        while (next[position] == prefix_[position]) {
            ++position;
        }
        for (int k = position; k < J - 1; ++k) {
            spent_ += shift(prefix_[k], -1);
        }
        for (int k = position; k < J - 1; ++k) {
            prefix_[k] = next[k];
            spent_ += shift(prefix_[k], +1);
        }
        nextLast_ = prefix_[J - 2] + 1;
        return true;
    }

    // Number n joins (+1) or leaves (-1) the prefix: the hits of the lines holding it
    // change by one. Returns the work done.
    std::int64_t shift(std::int32_t n, int by) {
        for (std::int32_t h = firstHolder_[n]; h < firstHolder_[n + 1]; ++h) {
            std::uint8_t& hits = prefixHits_[holders_[h]];
            --prefixHistogram_[hits];
            hits = static_cast<std::uint8_t>(hits + by);
            ++prefixHistogram_[hits];
        }
        return firstHolder_[n + 1] - firstHolder_[n] + 1;
    }

    const std::int32_t highest_;
    // The lines holding number n: holders_[firstHolder_[n] .. firstHolder_[n + 1]).
    std::vector<std::int32_t> firstHolder_;
    std::vector<std::int32_t> holders_;
    // Per line, how many of the current prefix's numbers it holds, and the histogram.
    std::vector<std::uint8_t> prefixHits_;
    HitHistogram prefixHistogram_{};
    std::int64_t spent_ = 0;
    // Where the probe stands: the prefix, the next last number, the subsets examined
    // and the results so far.
    bool started_ = false;
    std::int32_t prefix_[J - 1] = {};
    std::int32_t nextLast_ = 0;
    std::int32_t examined_ = 0;
    PassResults local_;
};

}  // namespace sysproof::fast
