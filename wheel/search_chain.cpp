#include "wheel/search_chain.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "wheel/orbit_search.h"
#include "wheel/random_stream.h"

namespace sysproof::wheel {

namespace {

// The numbers of a set as bits, for counting what two sets share.
struct Mask {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void set(int index) {
        if (index < 64) {
            low |= std::uint64_t{1} << index;
        } else {
            high |= std::uint64_t{1} << (index - 64);
        }
    }
    // Sets of a few numbers: a loop per set bit beats a portable popcount.
    int shared(const Mask& other) const {
        int count = 0;
        for (std::uint64_t bits = low & other.low; bits != 0; bits &= bits - 1) {
            ++count;
        }
        for (std::uint64_t bits = high & other.high; bits != 0; bits &= bits - 1) {
            ++count;
        }
        return count;
    }
};

Mask maskOf(const std::uint8_t* members, int count) {
    Mask mask;
    for (int i = 0; i < count; ++i) {
        mask.set(members[i]);
    }
    return mask;
}

void sortLine(Line& line) {
    sortSmall(line.at.data(), line.size);
}

// Late acceptance keeps this many past hole counts.
constexpr int historyLength = 64;
// Tabu search: a number that left a line may not come back for this many moves.
constexpr int tabuTenure = 3;
// Annealing: the starting temperature against the mean hole count a bad move adds, and
// its fall per sweep of moves.
constexpr double startTemperature = 0.3;
constexpr double cooling = 0.99;

class Chain {
  public:
    Chain(const ChainInput& input, ChainsShared& shared, ChainStatus& status)
        : input_(input),
          shared_(shared),
          status_(status),
          counts_(input.counts != nullptr ? *input.counts : CoverageCounts(input.shape)),
          random_(input.seed),
          k_(input.shape.lineSize),
          t_(input.shape.hits),
          m_(input.shape.drawn) {}

    ChainOutcome run() {
        ChainOutcome outcome;
        if (input_.task == WheelTask::trim) {
            trim(outcome);
        } else {
            build(outcome);
        }
        outcome.scored = scored_;
        outcome.countsBytes = counts_.bytes();
        outcome.timeRanOut = timeRanOut_;
        return outcome;
    }

  private:
    std::int64_t work() const { return scored_ + counts_.walked() / drawsPerWorkUnit; }

    // The move and work limits first: they fall at the same step on any machine, the
    // clock only where the machine is slower than the work allows for.
    bool stopped() {
        if (input_.moveLimit > 0 && moves_ >= input_.moveLimit) {
            return true;
        }
        if (input_.workLimit > 0 && work() >= input_.workLimit) {
            return true;
        }
        if (shared_.firstAtFloor.load(std::memory_order_relaxed) < input_.index ||
            shared_.givenUp.load(std::memory_order_relaxed)) {
            return true;
        }
        // A step over many draws may take a good part of a second: one is not begun
        // when the longest time between two looks so far would carry it past the end.
        const auto now = std::chrono::steady_clock::now();
        if (lastLook_) {
            longestStep_ = std::max(longestStep_, now - *lastLook_);
        }
        lastLook_ = now;
        if (now + longestStep_ >= shared_.deadline) {
            timeRanOut_ = true;
            return true;
        }
        return false;
    }

    bool clockRanOut() const {
        return shared_.givenUp.load(std::memory_order_relaxed) ||
               std::chrono::steady_clock::now() >= shared_.deadline;
    }

    // How often a local search looks at the clock: a move over T-sets of few draws costs
    // well under a microsecond, one that walks the draws (T < M) far more.
    std::int64_t checkMask() const { return t_ == m_ ? 255 : 0; }

    void atFloor() {
        int first = shared_.firstAtFloor.load();
        while (input_.index < first &&
               !shared_.firstAtFloor.compare_exchange_weak(first, input_.index)) {
        }
    }

    void publish(std::int64_t lines, std::int64_t best) {
        status_.lines.store(lines, std::memory_order_relaxed);
        if (best > 0) {
            status_.bestLines.store(best, std::memory_order_relaxed);
        }
        status_.holes.store(counts_.holes(), std::memory_order_relaxed);
    }

    // T numbers of a hole, at random: a line holding them closes it.
    void pickTarget(std::uint8_t* target) {
        std::array<std::uint8_t, maxSetSize> hole{};
        counts_.pickHole(random_(), hole.data());
        for (int i = 0; i < t_; ++i) {
            std::swap(hole[i], hole[i + random_.below(m_ - i)]);
        }
        std::copy(hole.begin(), hole.begin() + t_, target);
        sortSmall(target, t_);
    }

    // ---- fill and build ----

    // A line closing a hole: T of its numbers, then number by number the one that
    // closes most with those already chosen, ties broken at random; best of a few.
    Line greedyLine() {
        Line best;
        std::int64_t bestGain = -1;
        const int v = input_.shape.numbers;
        for (int attempt = 0; attempt < 4; ++attempt) {
            Line line;
            line.size = k_;
            pickTarget(line.at.data());
            int count = t_;
            while (count < k_) {
                std::int64_t top = -1;
                int choice = -1;
                std::uint64_t tie = 0;
                for (int z = 0; z < v; ++z) {
                    bool inside = false;
                    for (int i = 0; i < count; ++i) {
                        inside = inside || line.at[i] == z;
                    }
                    if (inside) {
                        continue;
                    }
                    const std::int64_t gain = counts_.gainWith(line.at.data(), count, z);
                    const std::uint64_t draw = random_();
                    if (gain > top || (gain == top && draw < tie)) {
                        top = gain;
                        choice = z;
                        tie = draw;
                    }
                }
                line.at[count++] = static_cast<std::uint8_t>(choice);
            }
            sortLine(line);
            const std::int64_t gain = counts_.gainOfAdding(line);
            ++scored_;
            if (gain > bestGain) {
                bestGain = gain;
                best = line;
            }
        }
        return best;
    }

    void addFree(const Line& line) {
        counts_.add(line);
        free_.push_back(line);
        masks_.push_back(maskOf(line.at.data(), line.size));
    }

    void resetTo(const std::vector<Line>& lines) {
        std::vector<Line> all = input_.given;
        all.insert(all.end(), lines.begin(), lines.end());
        counts_.assign(all);
        free_ = lines;
        masks_.clear();
        for (const Line& line : lines) {
            masks_.push_back(maskOf(line.at.data(), line.size));
        }
    }

    // Drops the free line whose removal opens fewest holes.
    void dropOne() {
        std::size_t choice = 0;
        std::int64_t least = -1;
        const std::size_t offset =
            static_cast<std::size_t>(random_.below(static_cast<int>(free_.size())));
        for (std::size_t n = 0; n < free_.size(); ++n) {
            const std::size_t i = (n + offset) % free_.size();
            const std::int64_t loss = counts_.lossOfRemoving(free_[i]);
            ++scored_;
            if (least < 0 || loss < least) {
                least = loss;
                choice = i;
            }
        }
        counts_.remove(free_[choice]);
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(choice));
        masks_.erase(masks_.begin() + static_cast<std::ptrdiff_t>(choice));
    }

    // The best move that closes the target hole (of every line holding all but one of
    // its numbers, every number of it outside the target), but one putting a number back
    // into a line it left lately, unless that gives fewer holes than ever; taken even
    // when it opens more than it closes.
    void tabuMove(const std::vector<int>& near, const std::array<std::uint8_t, maxSetSize>& target,
                  std::int64_t step, std::int64_t current, std::int64_t best) {
        const int v = input_.shape.numbers;
        std::int64_t least = 0;
        int chosenLine = -1;
        int chosenPosition = -1;
        int chosenNumber = -1;
        int ties = 0;
        const auto consider = [&](int which) {
            const Line& line = free_[static_cast<std::size_t>(which)];
            for (int i = 0; i < t_; ++i) {
                const int number = target[i];
                if (line.holds(number)) {
                    continue;
                }
                for (int p = 0; p < k_; ++p) {
                    if (std::find(target.begin(), target.begin() + t_, line.at[p]) !=
                        target.begin() + t_) {
                        continue;
                    }
                    const std::int64_t delta = counts_.replaceDelta(line, p, number);
                    ++scored_;
                    const bool allowed =
                        tabu_[static_cast<std::size_t>(which * v + number)] <= step ||
                        current + delta < best;
                    if (!allowed) {
                        continue;
                    }
                    if (chosenLine < 0 || delta < least) {
                        least = delta;
                        ties = 1;
                    } else if (delta == least) {
                        ++ties;
                        if (random_.below(ties) != 0) {
                            continue;
                        }
                    } else {
                        continue;
                    }
                    chosenLine = which;
                    chosenPosition = p;
                    chosenNumber = number;
                }
            }
        };
        if (near.empty()) {
            consider(random_.below(static_cast<int>(free_.size())));
        } else {
            for (const int which : near) {
                consider(which);
            }
        }
        if (chosenLine < 0) {
            return;
        }
        Line& line = free_[static_cast<std::size_t>(chosenLine)];
        const int leaving = line.at[chosenPosition];
        counts_.replace(line, chosenPosition, chosenNumber);
        line.at[chosenPosition] = static_cast<std::uint8_t>(chosenNumber);
        sortLine(line);
        masks_[static_cast<std::size_t>(chosenLine)] = maskOf(line.at.data(), k_);
        tabu_[static_cast<std::size_t>(chosenLine * v + leaving)] = step + tabuTenure;
    }

    // Moves one number of a free line toward a hole until none is left or the budget
    // ends; true when no hole is left.
    bool moveUntilCovered(std::int64_t budget) {
        std::int64_t current = counts_.holes();
        if (free_.empty()) {
            return current == 0;
        }
        std::vector<std::int64_t> history(static_cast<std::size_t>(historyLength), current);
        std::vector<int> near;
        near.reserve(free_.size());
        double positiveMean = 1;
        std::int64_t positives = 0;
        std::int64_t best = current;
        tabu_.assign(free_.size() * static_cast<std::size_t>(input_.shape.numbers), 0);
        for (std::int64_t step = 0; step < budget; ++step) {
            if (current == 0) {
                return true;
            }
            if ((step & checkMask()) == 0) {
                publish(static_cast<std::int64_t>(input_.given.size() + free_.size()), 0);
                if (stopped()) {
                    return false;
                }
            }
            ++moves_;
            std::array<std::uint8_t, maxSetSize> target{};
            pickTarget(target.data());
            const Mask targetMask = maskOf(target.data(), t_);
            // A line holding all but one of the target's numbers closes the hole by one
            // move; without one, any line moves toward it.
            near.clear();
            for (std::size_t i = 0; i < free_.size(); ++i) {
                if (masks_[i].shared(targetMask) == t_ - 1) {
                    near.push_back(static_cast<int>(i));
                }
            }
            if (input_.acceptance == Acceptance::tabu) {
                tabuMove(near, target, step, current, best);
                current = counts_.holes();
                best = std::min(best, current);
                continue;
            }
            const int which =
                near.empty()
                    ? random_.below(static_cast<int>(free_.size()))
                    : near[static_cast<std::size_t>(random_.below(static_cast<int>(near.size())))];
            Line& line = free_[static_cast<std::size_t>(which)];
            std::array<int, maxSetSize> outside{};
            int outsideCount = 0;
            for (int p = 0; p < k_; ++p) {
                if (std::find(target.begin(), target.begin() + t_, line.at[p]) ==
                    target.begin() + t_) {
                    outside[outsideCount++] = p;
                }
            }
            std::array<int, maxSetSize> missing{};
            int missingCount = 0;
            for (int i = 0; i < t_; ++i) {
                if (!line.holds(target[i])) {
                    missing[missingCount++] = target[i];
                }
            }
            if (outsideCount == 0 || missingCount == 0) {
                continue;
            }
            const int position = outside[random_.below(outsideCount)];
            const int number = missing[random_.below(missingCount)];
            const std::int64_t delta = counts_.replaceDelta(line, position, number);
            ++scored_;
            bool take = delta <= 0;
            if (!take) {
                if (input_.acceptance == Acceptance::lateAcceptance) {
                    take =
                        current + delta <= history[static_cast<std::size_t>(step % historyLength)];
                } else {
                    ++positives;
                    positiveMean += (static_cast<double>(delta) - positiveMean) /
                                    static_cast<double>(positives);
                    const double scale =
                        counts_.shape().hits == counts_.shape().drawn ? 1.0 : positiveMean;
                    const double period = static_cast<double>(k_ * (input_.shape.numbers - k_)) *
                                          static_cast<double>(free_.size()) / 4;
                    const double temperature =
                        startTemperature * scale *
                            std::pow(cooling, static_cast<double>(step) / period) +
                        1e-9;
                    take = random_.unit() < std::exp(-static_cast<double>(delta) / temperature);
                }
            }
            if (take) {
                counts_.replace(line, position, number);
                line.at[position] = static_cast<std::uint8_t>(number);
                sortLine(line);
                masks_[static_cast<std::size_t>(which)] = maskOf(line.at.data(), k_);
                current = counts_.holes();
            }
            history[static_cast<std::size_t>(step % historyLength)] = current;
        }
        return current == 0;
    }

    void build(ChainOutcome& outcome) {
        for (const Line& line : input_.given) {
            counts_.add(line);
        }
        for (const Line& line : input_.start) {
            addFree(line);
        }
        if (input_.orbitOrder > 1 && free_.empty() && input_.given.empty()) {
            OrbitSearchInput orbit;
            orbit.shape = input_.shape;
            orbit.order = input_.orbitOrder;
            orbit.floor = input_.floor;
            orbit.seed = random_();
            orbit.steps = input_.orbitSteps;
            if (input_.workLimit > 0) {
                orbit.steps = std::min(orbit.steps, (input_.workLimit - work()) / orbit.order);
            }
            const OrbitSearchOutcome found = searchOrbitWheel(orbit, [&] { return stopped(); });
            scored_ += found.scored;
            for (const Line& line : found.lines) {
                addFree(line);
            }
        }
        while (counts_.holes() > 0) {
            if (input_.firstWheelStopsOnClock && clockRanOut()) {
                timeRanOut_ = true;
                break;  // no wheel that holds: the search says so
            }
            addFree(greedyLine());
            publish(static_cast<std::int64_t>(input_.given.size() + free_.size()), 0);
        }
        std::vector<Line> best = free_;
        const auto total = [&](std::size_t added) {
            return static_cast<std::int64_t>(input_.given.size() + added);
        };
        publish(total(best.size()), total(best.size()));
        const std::int64_t base = 2000 * static_cast<std::int64_t>(best.size() + 1);
        std::int64_t budget = base;
        while (!best.empty() && total(best.size()) > input_.floor && !stopped()) {
            dropOne();
            if (free_.empty() && counts_.holes() > 0) {
                // The given lines alone miss the guarantee: the last added line stays.
                resetTo(best);
                break;
            }
            if (moveUntilCovered(budget)) {
                best = free_;
                budget = base;
                publish(total(best.size()), total(best.size()));
            } else {
                resetTo(best);
                budget = std::min(budget * 2, base * 64);
            }
        }
        if (total(best.size()) <= input_.floor) {
            atFloor();
        }
        if (free_ != best) {
            resetTo(best);
        }
        outcome.added = best;
        outcome.lineCount = total(best.size());
        outcome.holes = counts_.holes();
    }

    // ---- trim ----

    void setKept(int index, bool keep) {
        if (keep) {
            counts_.add(input_.given[static_cast<std::size_t>(index)]);
        } else {
            counts_.remove(input_.given[static_cast<std::size_t>(index)]);
        }
        kept_[static_cast<std::size_t>(index)] = keep;
    }

    // Back to the lines `kept`: by adding and removing the lines that differ when they are
    // few (each walks at most the draws of its T-sets), by a pass over every draw when
    // that is cheaper. False when the time ran out before the counts were built again.
    bool resetKept(const std::vector<bool>& kept) {
        std::int64_t differ = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            differ += kept[i] != kept_[i] ? 1 : 0;
        }
        const CountsShape& shape = input_.shape;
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
                lines.push_back(input_.given[i]);
            }
        }
        kept_ = kept;
        return counts_.assign(lines, [this] { return stopped(); });
    }

    std::int64_t keptCount() const {
        return static_cast<std::int64_t>(std::count(kept_.begin(), kept_.end(), true));
    }

    // Of the given lines offer(0), ..., offer(count - 1) (-1: none), the one whose removal
    // opens fewest holes, the first of equal ones.
    template <class Offer>
    int fewestOpened(int count, Offer offer) {
        int choice = -1;
        std::int64_t least = -1;
        for (int n = 0; n < count; ++n) {
            const int candidate = offer(n);
            if (candidate < 0) {
                continue;
            }
            const std::int64_t loss =
                counts_.lossOfRemoving(input_.given[static_cast<std::size_t>(candidate)]);
            ++scored_;
            if (least < 0 || loss < least) {
                least = loss;
                choice = candidate;
            }
        }
        return choice;
    }

    // Swaps a kept line for a dropped one that closes a hole, until the holes are back
    // to `allowed` or the budget ends.
    bool swapUntilCovered(std::int64_t budget, std::int64_t allowed,
                          const std::vector<Mask>& masks) {
        std::int64_t current = counts_.holes();
        std::vector<std::int64_t> history(static_cast<std::size_t>(historyLength), current);
        std::vector<int> closers;
        std::vector<int> keptLines;
        const int size = static_cast<int>(input_.given.size());
        for (std::int64_t step = 0; step < budget; ++step) {
            if (current <= allowed) {
                return true;
            }
            if ((step & checkMask()) == 0) {
                publish(keptCount(), 0);
                if (stopped()) {
                    return false;
                }
            }
            ++moves_;
            std::array<std::uint8_t, maxSetSize> hole{};
            counts_.pickHole(random_(), hole.data());
            const Mask holeMask = maskOf(hole.data(), m_);
            closers.clear();
            keptLines.clear();
            for (int i = 0; i < size; ++i) {
                if (kept_[static_cast<std::size_t>(i)]) {
                    keptLines.push_back(i);
                } else if (masks[static_cast<std::size_t>(i)].shared(holeMask) >= t_) {
                    closers.push_back(i);
                }
            }
            if (closers.empty() || keptLines.empty()) {
                continue;
            }
            const int in =
                closers[static_cast<std::size_t>(random_.below(static_cast<int>(closers.size())))];
            setKept(in, true);
            const int out = fewestOpened(8, [&](int) {
                return keptLines[static_cast<std::size_t>(
                    random_.below(static_cast<int>(keptLines.size())))];
            });
            setKept(out, false);
            const std::int64_t next = counts_.holes();
            if (next <= current ||
                next <= history[static_cast<std::size_t>(step % historyLength)]) {
                current = next;
            } else {
                setKept(out, true);
                setKept(in, false);
            }
            history[static_cast<std::size_t>(step % historyLength)] = current;
        }
        return current <= allowed;
    }

    void trim(ChainOutcome& outcome) {
        const int size = static_cast<int>(input_.given.size());
        kept_.assign(static_cast<std::size_t>(size), true);
        std::vector<Mask> masks;
        for (const Line& line : input_.given) {
            masks.push_back(maskOf(line.at.data(), line.size));
        }
        const std::int64_t allowed = counts_.holes();
        // Every line in a random order, dropped when the holes stay as they were.
        std::vector<int> order(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        for (int i = size - 1; i > 0; --i) {
            std::swap(order[static_cast<std::size_t>(i)],
                      order[static_cast<std::size_t>(random_.below(i + 1))]);
        }
        // A line whose loss is above 0 opens holes (the loss never counts more than it
        // opens): only the others are tried, each by removing it.
        for (const int i : order) {
            if (stopped()) {
                break;
            }
            ++scored_;
            if (counts_.lossOfRemoving(input_.given[static_cast<std::size_t>(i)]) > 0) {
                continue;
            }
            setKept(i, false);
            if (counts_.holes() > allowed) {
                setKept(i, true);
            }
        }
        std::vector<bool> best = kept_;
        std::int64_t bestHoles = counts_.holes();
        publish(keptCount(), keptCount());
        const std::int64_t floor = allowed == 0 ? input_.floor : 1;
        const std::int64_t base = 200 * (keptCount() + 1);
        std::int64_t budget = base;
        while (keptCount() > std::max<std::int64_t>(floor, 1) && !stopped()) {
            // Drop the kept line that opens fewest holes.
            setKept(fewestOpened(
                        size, [&](int i) { return kept_[static_cast<std::size_t>(i)] ? i : -1; }),
                    false);
            if (swapUntilCovered(budget, allowed, masks)) {
                best = kept_;
                bestHoles = counts_.holes();
                budget = base;
                publish(keptCount(), keptCount());
            } else if (!resetKept(best)) {
                break;
            } else {
                budget = std::min(budget * 2, base * 64);
            }
        }
        kept_ = best;
        if (allowed == 0 && keptCount() <= input_.floor) {
            atFloor();
        }
        for (int i = 0; i < size; ++i) {
            if (best[static_cast<std::size_t>(i)]) {
                outcome.kept.push_back(i);
            }
        }
        outcome.lineCount = keptCount();
        outcome.holes = bestHoles;
    }

    const ChainInput& input_;
    ChainsShared& shared_;
    ChainStatus& status_;
    CoverageCounts counts_;
    Random random_;
    int k_;
    int t_;
    int m_;
    std::int64_t moves_ = 0;
    std::int64_t scored_ = 0;
    bool timeRanOut_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastLook_;
    std::chrono::steady_clock::duration longestStep_{};
    std::vector<Line> free_;
    std::vector<Mask> masks_;
    std::vector<bool> kept_;
    std::vector<std::int64_t> tabu_;  // per line and number: the step it may come back
};

}  // namespace

ChainOutcome runChain(const ChainInput& input, ChainsShared& shared, ChainStatus& status) {
    ChainOutcome outcome;
    try {
        Chain chain(input, shared, status);
        outcome = chain.run();
    } catch (const std::bad_alloc&) {
        // On a thread of its own nothing may escape; the search tells the refusal.
        outcome = ChainOutcome{};
        outcome.memoryRefused = true;
        shared.givenUp.store(true);
    }
    status.done.store(true);
    return outcome;
}

}  // namespace sysproof::wheel
