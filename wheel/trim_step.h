#pragma once

// The trim step of a chain: of the given lines, every one whose removal opens no hole
// dropped, in a random order; then over and over one kept line fewer and a local search
// that swaps a kept line for a dropped one that closes a hole until the holes are back
// to what the given lines left.

#include <cstdint>
#include <vector>

#include "wheel/acceptance_rules.h"
#include "wheel/chain_context.h"
#include "wheel/line_mask.h"

namespace sysproof::wheel {

class TrimStep {
  public:
    explicit TrimStep(ChainContext& context);

    // The given lines kept, ascending, of the fewest found that hold as well as all did.
    void run(ChainOutcome& outcome);

  private:
    void setKept(int index, bool keep);
    bool resetKept(const std::vector<bool>& kept);
    std::int64_t keptCount() const;
    void dropSpareLines();
    std::vector<bool> fewerLines(std::int64_t& bestHoles);
    template <class Offer>
    int fewestOpened(int count, Offer offer);
    enum class SwapEnd { covered, outOfMoves, stopped };
    SwapEnd swapUntilCovered(std::int64_t budget);
    bool swapOnce(std::int64_t step, std::int64_t& current, LateAcceptance& late);

    ChainContext& context_;
    const int size_;           // the given lines
    std::int64_t allowed_;     // the holes of every given line: a trim opens none
    std::vector<Mask> masks_;  // of every given line
    std::vector<bool> kept_;
    std::vector<int> closers_;
    std::vector<int> keptLines_;
};

}  // namespace sysproof::wheel
