#pragma once

// A progress line for a long check on a terminal: "pass 2 of 3: 123456/2760681 subsets",
// rewritten in place a few times a second by a thread of its own. It only reads what
// the engines publish now and then, so the passes themselves never wait for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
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

    std::ostream& out_;
    const PassProgress& progress_;
    const std::atomic<int>& passesEnded_;
    const int passCount_;
    const Timing timing_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sysproof
