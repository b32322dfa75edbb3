#pragma once

// A progress line for a long check or analysis on a terminal: "pass 2 of 3:
// 123456/2760681 subsets (4%), about 2 min left in this pass", rewritten in place a few
// times a second by a thread of its own. The time left is the pass's pace so far, seen by
// this line, applied to what remains; it shows once the pass has been seen to move. It only reads
// what the engines publish now and then, so the passes themselves never wait for it. Where
// its thread cannot be started, it shows nothing and the run goes on.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "verify/pass_progress.h"

namespace sysproof {

class ProgressTicker {
  public:
    struct Timing {
        // A check that ends sooner shows no line at all.
        std::chrono::milliseconds quietFor{std::chrono::milliseconds(700)};
        std::chrono::milliseconds every{std::chrono::milliseconds(250)};
    };

    // passesEnded counts the passes that have ended so far; the line names the one after.
    ProgressTicker(std::ostream& out, const PassProgress& progress,
                   const std::atomic<int>& passesEnded, int passCount, Timing timing);
    ProgressTicker(const ProgressTicker&) = delete;
    ProgressTicker& operator=(const ProgressTicker&) = delete;
    // Stops and wipes the line, so that what is printed next starts on a clean line.
    ~ProgressTicker();

    void stop();

  private:
    void run();
    void show(std::size_t& shownWidth);
    // ", about 12 s left in this pass", or "" while the pace is not known yet.
    std::string timeLeft(int pass, std::int64_t done, std::int64_t total);

    std::ostream& out_;
    const PassProgress& progress_;
    const std::atomic<int>& passesEnded_;
    const int passCount_;
    const Timing timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    // Where the pass shown was first seen: its number, the time and its subsets done.
    int watchedPass_ = -1;
    std::chrono::steady_clock::time_point watchedSince_;
    std::int64_t doneWhenWatched_ = 0;
    std::thread thread_;
};

}  // namespace sysproof
