#pragma once

// What every pass of the walk does before it walks: the count tables built on the
// threads, and the subsets split into tasks by their first numbers, in order.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/fast/workers.h"

namespace sysproof::fast {

// Lines a thread must have to count before another thread is worth starting for them.
inline constexpr std::int32_t linesPerCountingThread = 1024;

// Counts the tables on up to `threads` threads, then finishes them. Parts are taken
// from a counter, so a thread that does not start leaves no part undone.
template <class Tables>
void countTables(Tables& tables, const LinesView& lines, int threads) {
    const int parts = std::max<std::int32_t>(
        1, std::min<std::int32_t>(threads, 1 + lines.count / linesPerCountingThread));
    std::atomic<int> nextPart{0};
    auto count = [&](int) {
        for (int part = nextPart++; part < parts; part = nextPart++) {
            tables.countShare(lines, part, parts);
        }
    };
    runOnWorkers(parts, count);
    tables.finish();
}

// Every prefix of `depth` numbers (0 to 3) that starts some j-subset of 1..T, in
// lexicographic order, with the subsets below each.
class TaskList {
  public:
    using Prefix = std::array<std::int32_t, 3>;

    // The prefixes are the depth-subsets of 1..T - (j - depth): the rest of the subset
    // needs room above them.
    TaskList(int j, int highest, int depth) : j_(j), highest_(highest), depth_(depth) {
        Prefix prefix{};
        firstNumbers(prefix.data(), depth);
        do {
            prefixes_.push_back(prefix);
        } while (nextNumbers(prefix.data(), depth, highest - j + depth));
    }

    int count() const { return static_cast<int>(prefixes_.size()); }
    int depth() const { return depth_; }
    const std::int32_t* prefix(int task) const { return prefixes_[task].data(); }

    std::int64_t subsets(int task) const {
        const int last = depth_ > 0 ? prefixes_[task][depth_ - 1] : 0;
        return binomial(highest_ - last, j_ - depth_);
    }

  private:
    int j_;
    int highest_;
    int depth_;
    std::vector<Prefix> prefixes_;
};

}  // namespace sysproof::fast
