/*
 * Searches for wheels that a fixed rotation of the numbers maps onto themselves, so only a few
 * base lines have to be found and their images come for free. A chain starts from random base
 * lines and changes one number at a time, annealing on the exact hole count, and takes one more
 * base line when a size uses up its moves. The counts must at all times hold the images of the
 * current base lines, so each change goes through a matching lift and place. On success the base
 * lines are expanded into distinct lines; otherwise the outcome has no lines.
 */
#include "wheel/orbit_search.h"

#include <algorithm>
#include <cmath>

#include "wheel/random_stream.h"

namespace sysproof::wheel {

namespace {

// A restart after this many moves without fewer holes than before: an orbit search that
// stalls seldom recovers, a fresh start often succeeds within a few thousand moves.
constexpr std::int64_t patience = 5000;
// Moves spent on one number of base lines before one more is tried.
constexpr std::int64_t stepsPerSize = 400000;

class OrbitChain {
  public:
    explicit OrbitChain(const OrbitSearchInput& input)
        : input_(input), counts_(input.shape), random_(input.seed) {
        const int v = input.shape.numbers;
        const int d = input.order;
        const int cycles = v / d;
        image_.resize(static_cast<std::size_t>(v));
        // Each full block of d indices turns by one and the rest stay put. With v = 7 and d = 3: 0
        // to 1 to 2 to 0, 3 to 4 to 5 to 3, and 6 to itself.
        for (int i = 0; i < v; ++i) {
            image_[static_cast<std::size_t>(i)] =
                i < cycles * d ? static_cast<std::uint8_t>((i / d) * d + (i % d + 1) % d)
                               : static_cast<std::uint8_t>(i);
        }
    }

    OrbitSearchOutcome run(const std::function<bool()>& stopped) {
        OrbitSearchOutcome outcome;
        const int d = input_.order;
        // A base line yields at most d lines, so fewer than floor / d of them, rounded up, cannot
        // reach the floor: 10 with d = 4 starts at 3.
        const std::int64_t first = std::max<std::int64_t>(1, (input_.floor + d - 1) / d);
        for (std::int64_t size = first; steps_ < input_.steps; ++size) {
            if (solve(static_cast<int>(size), stopped)) {
                outcome.lines = expand();
                break;
            }
            // A failed solve may only have used up its moves, so the caller is asked again before
            // going on to a larger size.
            if (stopped()) {
                break;
            }
        }
        outcome.steps = steps_;
        outcome.scored = scored_;
        return outcome;
    }

  private:
    Line imageOf(const Line& line) const {
        Line next = line;
        for (int i = 0; i < next.size; ++i) {
            next.at[i] = image_[line.at[i]];
        }
        // Lines compare place by place, so images must be ascending for equal sets to be found
        // equal.
        sortSmall(next.at.data(), next.size);
        return next;
    }

    // The line and its images, each once (a line the d-th power maps onto itself
    // sooner has fewer).
    template <class Visit>
    void forEachImage(const Line& line, Visit visit) const {
        Line at = line;
        for (int power = 0; power < input_.order; ++power) {
            // With d = 4 on one cycle, {0, 2} goes to {1, 3} and back, so two images are visited
            // and not four.
            if (power > 0 && at == line) {
                return;
            }
            visit(at);
            at = imageOf(at);
        }
    }

    void place(const Line& line) {
        forEachImage(line, [&](const Line& image) { counts_.add(image); });
    }
    void lift(const Line& line) {
        forEachImage(line, [&](const Line& image) { counts_.remove(image); });
    }

    // Draws all K numbers afresh whenever two coincide; it can end only if v is at least K.
    Line randomLine() {
        const int v = input_.shape.numbers;
        Line line;
        line.size = input_.shape.lineSize;
        while (true) {
            for (int i = 0; i < line.size; ++i) {
                line.at[i] = static_cast<std::uint8_t>(random_.below(v));
            }
            if (sortDistinct(line.at.data(), line.size) == line.size) {
                return line;
            }
            line.size = input_.shape.lineSize;
        }
    }

    // Counts and base lines are emptied together, or old images would go on covering draws.
    void restart(int size) {
        counts_.clear();
        base_.clear();
        for (int i = 0; i < size; ++i) {
            base_.push_back(randomLine());
            place(base_.back());
        }
    }

    // Annealing at a fixed number of base lines: one number of one base line changes;
    // the change is kept when the holes do not grow, else with a chance that falls with
    // how many more it opens against a temperature of a tenth of an orbit.
    bool solve(int size, const std::function<bool()>& stopped) {
        const int v = input_.shape.numbers;
        const int k = input_.shape.lineSize;
        // For d = 20 the temperature is 2: a move opening 2 more holes is kept with chance e^-1,
        // about 0.37, one opening 20 more almost never.
        const double temperature = static_cast<double>(input_.order) / 10;
        const std::int64_t end = std::min(input_.steps, steps_ + stepsPerSize);
        restart(size);
        std::int64_t least = counts_.holes();
        std::int64_t sinceLeast = 0;
        while (counts_.holes() > 0) {
            if (steps_ >= end) {
                return false;
            }
            // Asked once in 1024 moves, to keep the callback out of most of them.
            if ((steps_ & 1023) == 0 && stopped()) {
                return false;
            }
            ++steps_;
            if (++sinceLeast > patience) {
                restart(size);
                least = counts_.holes();
                sinceLeast = 0;
            }
            const auto which = static_cast<std::size_t>(random_.below(size));
            Line& line = base_[which];
            int number = random_.below(v);
            // A number already in the line would leave the changed line with a repeat.
            while (line.holds(number)) {
                number = random_.below(v);
            }
            Line changed = line;
            changed.at[random_.below(k)] = static_cast<std::uint8_t>(number);
            sortSmall(changed.at.data(), k);
            const std::int64_t before = counts_.holes();
            // The move is carried out in order to be measured, since only the hole count itself is
            // exact when T < M. The old line must be lifted while base_ still holds it.
            lift(line);
            place(changed);
            scored_ += input_.order;  // d lines change at once
            const std::int64_t delta = counts_.holes() - before;
            if (delta <= 0 ||
                random_.unit() < std::exp(-static_cast<double>(delta) / temperature)) {
                line = changed;
                // Only a new least resets the patience; moves that keep the count level still use
                // it up.
                if (counts_.holes() < least) {
                    least = counts_.holes();
                    sinceLeast = 0;
                }
            } else {
                // Undoes the trial in full, so the counts match base_ again.
                lift(changed);
                place(line);
            }
        }
        return true;
    }

    std::vector<Line> expand() const {
        std::vector<Line> lines;
        for (const Line& line : base_) {
            forEachImage(line, [&](const Line& image) {
                // Two base lines may share an orbit, and the counts then hold its lines twice; the
                // result lists them once.
                if (std::find(lines.begin(), lines.end(), image) == lines.end()) {
                    lines.push_back(image);
                }
            });
        }
        return lines;
    }

    // Held by reference, so the input must outlive the chain.
    const OrbitSearchInput& input_;
    CoverageCounts counts_;
    Random random_;
    std::vector<std::uint8_t> image_;
    std::vector<Line> base_;
    // Runs on across restarts and sizes, as the whole search shares one budget of moves.
    std::int64_t steps_ = 0;
    std::int64_t scored_ = 0;
};

}  // namespace

// Rotation orders that leave at most one number fixed, the preferred first and larger orders first
// within a rank. For 12 numbers: 6, 4, 12, 11, 3, 2; order 5 is left out because it would fix two.
std::vector<int> orbitOrders(int numbers) {
    struct Candidate {
        int order;
        int rank;
    };
    std::vector<Candidate> found;
    for (int d = 2; d <= numbers; ++d) {
        const int cycles = numbers / d;
        const int fixed = numbers - cycles * d;
        if (fixed > 1) {
            continue;
        }
        // Two or three cycles first, then one, then many.
        const int rank = cycles == 2 || cycles == 3 ? 0 : cycles == 1 ? 1 : 1 + cycles;
        found.push_back(Candidate{d, rank});
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.rank < b.rank || (a.rank == b.rank && a.order > b.order);
    });
    std::vector<int> orders;
    for (const Candidate& candidate : found) {
        orders.push_back(candidate.order);
    }
    return orders;
}

OrbitSearchOutcome searchOrbitWheel(const OrbitSearchInput& input,
                                    const std::function<bool()>& stopped) {
    OrbitChain chain(input);
    return chain.run(stopped);
}

}  // namespace sysproof::wheel
