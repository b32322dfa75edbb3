#pragma once

// Keeps each pass's results as the pass ends; the three passes share one set of
// result records, so by the end of a run only the third pass would be left in them.

#include <atomic>
#include <vector>

#include "ui/headless/check_record.h"
#include "ui/verification_run.h"

namespace sysproof {

template <class P>
class PassRecorder final : public PassObserver {
  public:
    void passEnded(int /*passIndex*/, int subsetSize, const PassResults& results,
                   double seconds) override {
        PassRecord pass;
        pass.size = subsetSize;
        pass.tested = results.testedCount;
        pass.worst.assign(results.worst.begin() + 1, results.worst.begin() + 1 + P::pickSize);
        if (results.stoppedAtBadSubset()) {
            pass.firstBad.assign(results.firstBad.begin() + 1,
                                 results.firstBad.begin() + 1 + subsetSize);
        }
        pass.seconds = seconds;
        passes_.push_back(std::move(pass));
        passesEnded_.fetch_add(1, std::memory_order_relaxed);
    }

    const std::vector<PassRecord>& passes() const { return passes_; }
    // Read by the progress line's thread while the passes run.
    const std::atomic<int>& passesEnded() const { return passesEnded_; }

  private:
    std::vector<PassRecord> passes_;
    std::atomic<int> passesEnded_{0};
};

}  // namespace sysproof
