#pragma once

// Holes must reach the sink in lexicographic order, but tasks finish in any order on
// the threads. Each task keeps its own rows; they are handed on in task order as soon
// as every earlier task is done. A worker waits before it runs too far ahead of the
// oldest unwritten task, so the rows waiting stay bounded.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "verify/analysis/hole_rows.h"

namespace sysproof::fast {

// Tasks a worker may run ahead of the oldest task whose holes are not yet written, and
// the rows that may wait in finished tasks before a worker holds back: the first tasks
// are the largest, a few megabytes of rows each when almost every subset is a hole.
inline constexpr int holeTaskWindowPerWorker = 4;
inline constexpr std::size_t waitingHoleBytes = std::size_t{32} << 20;

class OrderedHoleWriter {
  public:
    // sink null: nobody wants the rows, and no task ever waits. The tasks run are
    // firstTask to taskCount - 1 (a share of the pass's tasks).
    OrderedHoleWriter(HoleSink* sink, int taskCount, int workers, int firstTask = 0)
        : sink_(sink),
          window_(holeTaskWindowPerWorker * workers),
          taskCount_(taskCount),
          done_(sink != nullptr ? static_cast<std::size_t>(taskCount) : 0, 0),
          nextToWrite_(firstTask) {}

    // Before a task starts: waits while it would run too far ahead. The oldest
    // unwritten task never waits: it is what frees the others.
    void awaitTurn(int task) {
        if (sink_ == nullptr) {
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        written_.wait(lock, [&] {
            return abandoned_ || task == nextToWrite_ ||
                   (task < nextToWrite_ + window_ && waitingBytes_ < waitingHoleBytes);
        });
    }

    // After a task: its rows, and those of every finished task after it that no
    // earlier task holds back, go to the sink and are released.
    template <class RowsOfTask>
    void finished(int task, RowsOfTask&& rowsOf) {
        if (sink_ == nullptr) {
            return;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        done_[task] = 1;
        waitingBytes_ += rowsOf(task).size();
        while (nextToWrite_ < taskCount_ && done_[nextToWrite_] != 0) {
            HoleRowBuffer& rows = rowsOf(nextToWrite_);
            if (rows.size() > 0) {
                sink_->write(rows.rows());
            }
            waitingBytes_ -= rows.size();
            rows.release();
            ++nextToWrite_;
        }
        written_.notify_all();
    }

    // The pass is given up (a worker's walk lost its memory): no task waits any more.
    void abandon() {
        if (sink_ == nullptr) {
            return;
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
        written_.notify_all();
    }

  private:
    HoleSink* const sink_;
    const int window_;
    const int taskCount_;
    std::mutex mutex_;
    std::condition_variable written_;
    std::vector<std::uint8_t> done_;
    int nextToWrite_ = 0;
    std::size_t waitingBytes_ = 0;  // rows of finished tasks not yet written
    bool abandoned_ = false;
};

}  // namespace sysproof::fast
