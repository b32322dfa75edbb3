#pragma once

// What every pass of the walk does before it walks: the count tables built on the
// threads, and the subsets split into tasks by their first numbers, in order.

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "core/system_store.h"
#include "verify/fast/workers.h"

namespace sysproof::fast {

// Lines a slice of the line keys must have before another slice is worth sorting.
inline constexpr std::int32_t linesPerKeySlice = 1024;

// Counts a pass's tables on whichever workers take part, and holds each worker back
// until they are finished. The work is cut into parts: runs of smallest ranks, each
// zeroed and counted into slices of the tables no other part writes (so no part waits
// for another, and each faults in pages of its own), then slices of the lines to key
// for the sparse top. Parts are taken from a counter and the worker that completes the
// last part finishes the tables, so a thread that never starts leaves nothing undone,
// and nobody waits for it.
template <class Tables>
class TableCount {
  public:
    TableCount(Tables& tables, const LinesView& lines, int threads)
        : tables_(tables),
          lines_(lines),
          rankCuts_(cutRanks(tables, lines.count, std::max(1, threads))),
          keySlices_(tables.keyed() ? std::max<std::int32_t>(
                                          1, std::min<std::int32_t>(
                                                 threads, 1 + lines.count / linesPerKeySlice))
                                    : 0),
          parts_(static_cast<int>(rankCuts_.size()) - 1 + keySlices_) {}

    // Counts parts while any is left, then waits for the tables. Returns false when the
    // pass was called off meanwhile.
    bool countThenWait() {
        for (int part = nextPart_++; part < parts_ && !calledOff_.load(); part = nextPart_++) {
            countPart(part);
            if (++partsDone_ == parts_) {
                tables_.finish(keySlices_);
                const std::lock_guard<std::mutex> lock(mutex_);
                ready_ = true;
                changed_.notify_all();
            }
        }
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return ready_ || calledOff_.load(); });
        return !calledOff_.load();
    }

    // Nobody needs the tables any more: the waiting workers go.
    void callOff() {
        const std::lock_guard<std::mutex> lock(mutex_);
        calledOff_ = true;
        changed_.notify_all();
    }

  private:
    void countPart(int part) {
        const int rankParts = static_cast<int>(rankCuts_.size()) - 1;
        if (part < rankParts) {
            tables_.countRanks(lines_, rankCuts_[part], rankCuts_[part + 1] - 1);
            return;
        }
        const int slice = part - rankParts;
        tables_.keyLines(lines_, sliceStart(slice), sliceStart(slice + 1));
    }

    std::int32_t sliceStart(int slice) const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(lines_.count) * slice /
                                         keySlices_);
    }

    // The smallest ranks in at most `parts` runs of about equal work, largest first:
    // run p is cuts[p] to cuts[p + 1] - 1. The first ranks hold the most sets, so
    // their runs are the shortest.
    static std::vector<int> cutRanks(const Tables& tables, std::int32_t lineCount, int parts) {
        const int ranks = tables.smallestRanks();
        std::vector<double> work(static_cast<std::size_t>(ranks) + 1, 0.0);
        double total = 0;
        for (int a = 1; a <= ranks; ++a) {
            work[a] = tables.countingWork(a, lineCount);
            total += work[a];
        }
        std::vector<int> cuts = {1};
        double done = 0;
        for (int a = 1; a < ranks; ++a) {
            done += work[a];
            const int made = static_cast<int>(cuts.size());
            if (made < parts && done >= total * made / parts) {
                cuts.push_back(a + 1);
            }
        }
        cuts.push_back(ranks + 1);
        return cuts;
    }

    Tables& tables_;
    const LinesView lines_;
    const std::vector<int> rankCuts_;
    const int keySlices_;
    const int parts_;
    std::atomic<int> nextPart_{0};
    std::atomic<int> partsDone_{0};
    std::atomic<bool> calledOff_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
};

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

// The tasks [begin, end) of share `part` when a pass's tasks are cut into `parts` runs
// of about equal subsets, in order (EngineOptions::share): run p ends at the first task
// by which p + 1 parts of the subsets are done. Every task is in exactly one run.
struct TaskRun {
    int begin = 0;
    int end = 0;
};

inline TaskRun taskShare(const TaskList& tasks, int part, int parts) {
    if (parts <= 1) {
        return TaskRun{0, tasks.count()};
    }
    std::int64_t total = 0;
    for (int task = 0; task < tasks.count(); ++task) {
        total += tasks.subsets(task);
    }
    // The first task past the point where `share` parts of the subsets are done.
    auto cut = [&](int share) {
        if (share >= parts) {
            return tasks.count();
        }
        const double goal = static_cast<double>(total) * share / parts;
        std::int64_t done = 0;
        int task = 0;
        while (task < tasks.count() && static_cast<double>(done) < goal) {
            done += tasks.subsets(task++);
        }
        return task;
    };
    return TaskRun{cut(part), cut(part + 1)};
}

}  // namespace sysproof::fast
