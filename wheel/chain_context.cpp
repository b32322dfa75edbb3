#include "wheel/chain_context.h"

namespace sysproof::wheel {

ChainContext::ChainContext(const ChainInput& chainInput, ChainsShared& shared, ChainStatus& status)
    : input(chainInput),
      counts(chainInput.counts != nullptr ? *chainInput.counts : CoverageCounts(chainInput.shape)),
      random(chainInput.seed),
      k(chainInput.shape.lineSize),
      t(chainInput.shape.hits),
      m(chainInput.shape.drawn),
      shared_(shared),
      status_(status),
      // A move over T-sets of few draws costs well under a microsecond, one that walks
      // the draws (T < M) far more.
      checkMask_(t == m ? 255 : 0) {}

bool ChainContext::stopped() {
    if (input.moveLimit > 0 && moves >= input.moveLimit) {
        return true;
    }
    if (input.workLimit > 0 && work() >= input.workLimit) {
        return true;
    }
    if (shared_.firstAtFloor.load(std::memory_order_relaxed) < input.index ||
        shared_.givenUp.load(std::memory_order_relaxed)) {
        return true;
    }
    // A step over many draws may take a good part of a second: one is not begun when the
    // longest time between two looks so far would carry it past the end.
    const auto now = std::chrono::steady_clock::now();
    if (lastLook_) {
        longestStep_ = std::max(longestStep_, now - *lastLook_);
    }
    lastLook_ = now;
    if (now + longestStep_ >= shared_.deadline) {
        timeRanOut = true;
        return true;
    }
    return false;
}

bool ChainContext::clockRanOut() const {
    return shared_.givenUp.load(std::memory_order_relaxed) ||
           std::chrono::steady_clock::now() >= shared_.deadline;
}

void ChainContext::atFloor() {
    int first = shared_.firstAtFloor.load();
    while (input.index < first && !shared_.firstAtFloor.compare_exchange_weak(first, input.index)) {
    }
}

void ChainContext::publish(std::int64_t lines, std::int64_t bestLines) {
    status_.lines.store(lines, std::memory_order_relaxed);
    if (bestLines > 0) {
        status_.bestLines.store(bestLines, std::memory_order_relaxed);
    }
    status_.holes.store(counts.holes(), std::memory_order_relaxed);
}

}  // namespace sysproof::wheel
