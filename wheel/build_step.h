#pragma once

// The build step of a chain, for fill and build: the given lines kept as they are, a
// first wheel added to them (from a start, a symmetric wheel or greedy lines), then over
// and over one added line fewer and a local search that moves one number of one line at
// a time toward a hole until none is left.

#include <array>
#include <cstdint>
#include <vector>

#include "wheel/acceptance_rules.h"
#include "wheel/chain_context.h"
#include "wheel/line_mask.h"

namespace sysproof::wheel {

class BuildStep {
  public:
    explicit BuildStep(ChainContext& context) : context_(context) {}

    // The added lines of the fewest found that hold (or, the time up first, of the
    // first wheel as far as it came).
    void run(ChainOutcome& outcome);

  private:
    using Target = std::array<std::uint8_t, maxSetSize>;

    // What one local search tracks as it goes.
    struct Search {
        std::int64_t current;     // holes now
        std::int64_t fewestEver;  // holes
        LateAcceptance late;
        Annealing annealing;
        std::vector<int> near;  // the lines one move from closing the target
    };

    // The best of a few moves offered, ties broken at random.
    struct Choice {
        std::int64_t delta = 0;
        int line = -1;
        int position = -1;
        int number = -1;
        int ties = 0;

        void offer(std::int64_t moveDelta, int moveLine, int movePosition, int moveNumber,
                   Random& random);
    };

    std::int64_t total(std::size_t added) const {
        return static_cast<std::int64_t>(context_.input.given.size() + added);
    }
    void firstWheel();
    void startFromOrbit();
    Line greedyLine();
    void completeGreedily(Line& line);
    void addFree(const Line& line);
    void resetTo(const std::vector<Line>& lines);
    std::vector<Line> fewerLines();
    void dropOne();
    bool moveUntilCovered(std::int64_t budget);
    void linesNear(const Target& target, std::vector<int>& near) const;
    void tabuMove(Search& search, const Target& target, std::int64_t step);
    void randomMove(Search& search, const Target& target, std::int64_t step);
    bool accepts(Search& search, std::int64_t delta, std::int64_t step);
    // line.at[position] becomes number; gives the number that left.
    int replaceNumber(int which, int position, int number);

    ChainContext& context_;
    std::vector<Line> free_;  // the lines added to the given ones
    std::vector<Mask> masks_;
    TabuList tabu_;
};

}  // namespace sysproof::wheel
