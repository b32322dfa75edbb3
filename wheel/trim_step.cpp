#include "wheel/trim_step.h"

#include <algorithm>
#include <array>

namespace sysproof::wheel {

TrimStep::TrimStep(ChainContext& context)
    : context_(context),
      size_(static_cast<int>(context.input.given.size())),
      allowed_(context.counts.holes()),
      kept_(static_cast<std::size_t>(size_), true) {
    for (const Line& line : context.input.given) {
        masks_.push_back(maskOf(line.at.data(), line.size));
    }
}

void TrimStep::run(ChainOutcome& outcome) {
    dropSpareLines();
    std::int64_t bestHoles = context_.counts.holes();
    kept_ = fewerLines(bestHoles);
    if (allowed_ == 0 && keptCount() <= context_.input.floor) {
        context_.atFloor();
    }
    for (int i = 0; i < size_; ++i) {
        if (kept_[static_cast<std::size_t>(i)]) {
            outcome.kept.push_back(i);
        }
    }
    outcome.lineCount = keptCount();
    outcome.holes = bestHoles;
}

void TrimStep::setKept(int index, bool keep) {
    const Line& line = context_.input.given[static_cast<std::size_t>(index)];
    if (keep) {
        context_.counts.add(line);
    } else {
        context_.counts.remove(line);
    }
    kept_[static_cast<std::size_t>(index)] = keep;
}

// Back to the lines `kept`: by adding and removing the lines that differ when they are
// few (each walks at most the draws of its T-sets), by a pass over every draw when that
// is cheaper. False when the time ran out before the counts were built again.
bool TrimStep::resetKept(const std::vector<bool>& kept) {
    std::int64_t differ = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        differ += kept[i] != kept_[i] ? 1 : 0;
    }
    const CountsShape& shape = context_.input.shape;
    const std::int64_t walks = differ * choose(shape.lineSize, shape.hits) *
                               choose(shape.numbers - shape.hits, shape.drawn - shape.hits);
    if (walks < choose(shape.numbers, shape.drawn)) {
        // The added ones first, so that no draw passes through being a hole.
        for (const bool adding : {true, false}) {
            for (std::size_t i = 0; i < kept.size(); ++i) {
                if (kept[i] != kept_[i] && kept[i] == adding) {
                    setKept(static_cast<int>(i), adding);
                }
            }
        }
        return true;
    }
    std::vector<Line> lines;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]) {
            lines.push_back(context_.input.given[i]);
        }
    }
    kept_ = kept;
    return context_.counts.assign(lines, [this] { return context_.stopped(); });
}

std::int64_t TrimStep::keptCount() const {
    return static_cast<std::int64_t>(std::count(kept_.begin(), kept_.end(), true));
}

// Every line in a random order, dropped when the holes stay as they were. A line whose
// loss is above 0 opens holes (the loss never counts more than it opens): only the others
// are tried, each by removing it.
void TrimStep::dropSpareLines() {
    std::vector<int> order(static_cast<std::size_t>(size_));
    for (int i = 0; i < size_; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    for (int i = size_ - 1; i > 0; --i) {
        std::swap(order[static_cast<std::size_t>(i)],
                  order[static_cast<std::size_t>(context_.random.below(i + 1))]);
    }
    for (const int i : order) {
        if (context_.stopped()) {
            break;
        }
        ++context_.scored;
        if (context_.counts.lossOfRemoving(context_.input.given[static_cast<std::size_t>(i)]) > 0) {
            continue;
        }
        setKept(i, false);
        if (context_.counts.holes() > allowed_) {
            setKept(i, true);
        }
    }
}

// One kept line fewer at a time while the swaps bring the holes back, until the floor,
// the work or the time; gives the fewest kept lines that held, and their holes.
std::vector<bool> TrimStep::fewerLines(std::int64_t& bestHoles) {
    std::vector<bool> best = kept_;
    context_.publish(keptCount(), keptCount());
    const std::int64_t floor = allowed_ == 0 ? context_.input.floor : 1;
    MoveBudget budget(200 * (keptCount() + 1));
    while (keptCount() > std::max<std::int64_t>(floor, 1) && !context_.stopped()) {
        // Drop the kept line that opens fewest holes.
        setKept(
            fewestOpened(size_, [&](int i) { return kept_[static_cast<std::size_t>(i)] ? i : -1; }),
            false);
        const SwapEnd end = swapUntilCovered(budget.now());
        if (end == SwapEnd::covered) {
            best = kept_;
            bestHoles = context_.counts.holes();
            budget.succeeded();
            context_.publish(keptCount(), keptCount());
        } else if (end == SwapEnd::stopped) {
            // A chain once stopped stays stopped, and only `best` is given back: the
            // counts are not built again for it, which over many draws takes a good part
            // of a second past the end.
            break;
        } else if (!resetKept(best)) {
            break;
        } else {
            budget.failed();
        }
    }
    return best;
}

// Of the given lines offer(0), ..., offer(count - 1) (-1: none), the one whose removal
// opens fewest holes, the first of equal ones.
template <class Offer>
int TrimStep::fewestOpened(int count, Offer offer) {
    int choice = -1;
    std::int64_t least = -1;
    for (int n = 0; n < count; ++n) {
        const int candidate = offer(n);
        if (candidate < 0) {
            continue;
        }
        const std::int64_t loss = context_.counts.lossOfRemoving(
            context_.input.given[static_cast<std::size_t>(candidate)]);
        ++context_.scored;
        if (least < 0 || loss < least) {
            least = loss;
            choice = candidate;
        }
    }
    return choice;
}

// Swaps a kept line for a dropped one that closes a hole, until the holes are back to
// those allowed, the budget ends or the chain is stopped.
TrimStep::SwapEnd TrimStep::swapUntilCovered(std::int64_t budget) {
    std::int64_t current = context_.counts.holes();
    LateAcceptance late(current);
    for (std::int64_t step = 0; step < budget; ++step) {
        if (current <= allowed_) {
            return SwapEnd::covered;
        }
        if ((step & context_.checkMask()) == 0) {
            context_.publish(keptCount(), 0);
            if (context_.stopped()) {
                return SwapEnd::stopped;
            }
        }
        ++context_.moves;
        if (swapOnce(step, current, late)) {
            late.record(step, current);
        }
    }
    return current <= allowed_ ? SwapEnd::covered : SwapEnd::outOfMoves;
}

// A dropped line that closes a random hole comes in, of a few kept ones at random the
// one that opens fewest goes out; undone unless late acceptance takes it. False when no
// swap was tried.
bool TrimStep::swapOnce(std::int64_t step, std::int64_t& current, LateAcceptance& late) {
    std::array<std::uint8_t, maxSetSize> hole{};
    context_.counts.pickHole(context_.random(), hole.data());
    const Mask holeMask = maskOf(hole.data(), context_.m);
    closers_.clear();
    keptLines_.clear();
    for (int i = 0; i < size_; ++i) {
        if (kept_[static_cast<std::size_t>(i)]) {
            keptLines_.push_back(i);
        } else if (masks_[static_cast<std::size_t>(i)].shared(holeMask) >= context_.t) {
            closers_.push_back(i);
        }
    }
    if (closers_.empty() || keptLines_.empty()) {
        return false;
    }
    Random& random = context_.random;
    const int in =
        closers_[static_cast<std::size_t>(random.below(static_cast<int>(closers_.size())))];
    setKept(in, true);
    const int out = fewestOpened(8, [&](int) {
        return keptLines_[static_cast<std::size_t>(
            random.below(static_cast<int>(keptLines_.size())))];
    });
    setKept(out, false);
    const std::int64_t next = context_.counts.holes();
    if (late.accepts(current, next, step)) {
        current = next;
    } else {
        setKept(out, true);
        setKept(in, false);
    }
    return true;
}

}  // namespace sysproof::wheel
