#pragma once

// The rules by which a local search takes a move, each on its own: tabu, late acceptance
// and annealing (what each is for: `Acceptance` in wheel/wheel_search.h).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wheel/random_stream.h"

namespace sysproof::wheel {

// Tabu: a number that left a line may not come back into it for a few moves, unless the
// move gives fewer holes than ever.
class TabuList {
  public:
    static constexpr int tenure = 3;

    void reset(std::size_t lines, int numbers) {
        numbers_ = numbers;
        until_.assign(lines * static_cast<std::size_t>(numbers), 0);
    }
    bool allows(int line, int number, std::int64_t step, std::int64_t next,
                std::int64_t fewestEver) const {
        return until_[place(line, number)] <= step || next < fewestEver;
    }
    void forbid(int line, int number, std::int64_t step) {
        until_[place(line, number)] = step + tenure;
    }

  private:
    std::size_t place(int line, int number) const {
        return static_cast<std::size_t>(line * numbers_ + number);
    }

    int numbers_ = 0;
    std::vector<std::int64_t> until_;  // per line and number: the step it may come back
};

// Late acceptance: a move is taken when it leaves no more holes than there are now, or
// than there were a fixed number of moves ago.
class LateAcceptance {
  public:
    static constexpr int length = 64;

    explicit LateAcceptance(std::int64_t holes)
        : history_(static_cast<std::size_t>(length), holes) {}

    bool accepts(std::int64_t current, std::int64_t next, std::int64_t step) const {
        return next <= current || next <= history_[slot(step)];
    }
    void record(std::int64_t step, std::int64_t current) { history_[slot(step)] = current; }

  private:
    static std::size_t slot(std::int64_t step) { return static_cast<std::size_t>(step % length); }

    std::vector<std::int64_t> history_;
};

// Annealing: a move that opens more holes than it closes is taken with a chance that
// falls with how many more, against a temperature that falls as the search goes on.
class Annealing {
  public:
    // The starting temperature against the mean hole count a bad move adds, and its fall
    // per sweep of moves.
    static constexpr double startTemperature = 0.3;
    static constexpr double cooling = 0.99;

    // `byMeanRise`: a move's hole count is an estimate whose size follows the shape (T <
    // M), so the temperature follows the mean rise of the bad moves seen; `sweep`: the
    // moves that change every number of every line once, about.
    Annealing(bool byMeanRise, double sweep) : byMeanRise_(byMeanRise), sweep_(sweep) {}

    bool accepts(std::int64_t delta, std::int64_t step, Random& random) {
        if (delta <= 0) {
            return true;
        }
        ++rises_;
        meanRise_ += (static_cast<double>(delta) - meanRise_) / static_cast<double>(rises_);
        const double scale = byMeanRise_ ? meanRise_ : 1.0;
        const double temperature =
            startTemperature * scale * std::pow(cooling, static_cast<double>(step) / sweep_) + 1e-9;
        return random.unit() < std::exp(-static_cast<double>(delta) / temperature);
    }

  private:
    bool byMeanRise_;
    double sweep_;
    double meanRise_ = 1;
    std::int64_t rises_ = 0;
};

}  // namespace sysproof::wheel
