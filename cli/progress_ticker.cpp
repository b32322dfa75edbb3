/*
 * Redraws one status line from a background thread until told to stop. The thread sits out a quiet
 * period, then alternates between drawing and a timed wait that a stop cuts short, and blanks the
 * line before it ends. Pass counts arrive through relaxed atomics, while the mutex and condition
 * variable serve only the stopping.
 */
#include "cli/progress_ticker.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace sysproof {

ProgressTicker::ProgressTicker(std::ostream& out, const PassProgress& progress,
                               const std::atomic<int>& passesEnded, int passCount, Timing timing)
    : out_(out),
      progress_(progress),
      passesEnded_(passesEnded),
      passCount_(passCount),
      timing_(timing) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // The line only shows how far the run has come: where its thread cannot be had,
        // the run goes on without it and still gives the answer asked for.
    }
}

ProgressTicker::~ProgressTicker() {
    stop();
}

void ProgressTicker::stop() {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the thread's
        // test of it and its wait.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // False when the thread never started or was already joined, so the destructor may follow an
    // explicit stop.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ProgressTicker::run() {
    std::unique_lock lock(mutex_);
    const auto stopped = [this] { return stopping_; };
    // Stopped within the quiet period, nothing has been drawn and nothing needs wiping.
    if (wake_.wait_for(lock, timing_.quietFor, stopped)) {
        return;
    }
    std::size_t shownWidth = 0;
    do {
        show(shownWidth);
    } while (!wake_.wait_for(lock, timing_.every, stopped));
    out_ << '\r' << std::string(shownWidth, ' ') << '\r' << std::flush;
}

std::string ProgressTicker::timeLeft(int pass, std::int64_t done, std::int64_t total) {
    const auto now = std::chrono::steady_clock::now();
    // A new pass, or a pass that started over (its done fell back), is timed afresh.
    if (pass != watchedPass_ || done < doneWhenWatched_) {
        watchedPass_ = pass;
        watchedSince_ = now;
        doneWhenWatched_ = done;
    }
    const std::int64_t moved = done - doneWhenWatched_;
    // The first sight of a pass has moved 0, which would otherwise divide by zero below.
    if (moved <= 0 || done >= total) {
        return "";
    }
    // Elapsed time times remaining over moved: 1000 subsets in 5 s with 3000 to go gives 15 s.
    const double seconds = std::chrono::duration<double>(now - watchedSince_).count() *
                           static_cast<double>(total - done) / static_cast<double>(moved);
    if (seconds < 1) {
        return ", under a second left in this pass";
    }
    if (seconds < 120) {
        return ", about " + std::to_string(static_cast<std::int64_t>(seconds + 0.5)) +
               " s left in this pass";
    }
    return ", about " + std::to_string(static_cast<std::int64_t>(seconds / 60 + 0.5)) +
           " min left in this pass";
}

void ProgressTicker::show(std::size_t& shownWidth) {
    // Once the last pass has ended the sum would be one too many, so it is capped at passCount_.
    const int pass = std::min(passesEnded_.load(std::memory_order_relaxed) + 1, passCount_);
    const std::int64_t done = progress_.done.load(std::memory_order_relaxed);
    const std::int64_t total = progress_.total.load(std::memory_order_relaxed);
    std::string line = "pass " + std::to_string(pass) + " of " + std::to_string(passCount_) + ": " +
                       std::to_string(done) + "/" + std::to_string(total) + " subsets";
    if (total > 0) {
        line += " (" + std::to_string(done * 100 / total) + "%)" + timeLeft(pass, done, total);
    }
    // Blanks over the tail of a longer line shown before.
    const std::size_t width = line.size();
    line.append(shownWidth > width ? shownWidth - width : 0, ' ');
    // Keeps the widest line so far, which is what the final wipe in run must cover.
    shownWidth = std::max(shownWidth, width);
    out_ << '\r' << line << std::flush;
}

}  // namespace sysproof
