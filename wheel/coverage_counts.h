#pragma once

// The counts a search keeps so that scoring a line or a move never walks the holes.
//
// Numbers are indices 0..v-1. A draw (an M-set) is covered when some line holds T of
// it, that is when one of its T-subsets lies in a line. So the counts are:
//  - lines holding each T-set;
//  - when T = M the draws are the T-sets themselves, and the uncovered ones are kept in
//    a list to pick holes from;
//  - when T < M, per draw a byte: how many of its T-subsets lie in some line (0: a
//    hole); per T-set the holes holding it, and the draws it alone covers. A line's
//    gain is then the sum over its uncovered T-sets of the holes holding them, a move's
//    loss the sum of what its lost T-sets alone cover: C(K, T) lookups, no walk. The
//    sums count twice a hole that holds two of the line's T-sets, so for T < M they are
//    estimates; the hole count itself is kept exact, by walking the draws of a T-set
//    only when that T-set becomes covered or uncovered.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

// A line as indices into the numbers, ascending; `size` below K only for a kept line
// that uses numbers outside the search's list.
struct Line {
    std::array<std::uint8_t, maxSetSize> at{};
    int size = 0;

    bool holds(int index) const {
        for (int i = 0; i < size; ++i) {
            if (at[i] == index) {
                return true;
            }
        }
        return false;
    }
    bool operator==(const Line&) const = default;
};

struct CountsShape {
    int numbers = 0;   // v
    int lineSize = 0;  // K
    int hits = 0;      // T
    int drawn = 0;     // M
};

class CoverageCounts {
  public:
    explicit CoverageCounts(const CountsShape& shape);

    void add(const Line& line);
    void remove(const Line& line);
    // line.at[position] becomes `number` (not in the line); the line is not re-sorted here.
    void replace(const Line& line, int position, int number);
    // Back to no lines.
    void clear();
    // Exactly these lines, counted afresh: for T < M one pass over the draws in order,
    // much faster than adding the lines one by one once they are many. Over many draws
    // that pass takes seconds: `stopped` is asked every so many draws, and when it says
    // so the pass ends and assign gives false, the counts unusable until assigned again.
    bool assign(const std::vector<Line>& lines, const std::function<bool()>& stopped = {});

    std::int64_t holes() const {
        return exact_ ? static_cast<std::int64_t>(holeList_.size()) : holes_;
    }
    // Holes the line would close (T < M: at most that; never below the truth... see above).
    std::int64_t gainOfAdding(const Line& line) const;
    // Holes its removal would open.
    std::int64_t lossOfRemoving(const Line& line) const;
    // Change of the hole count if line.at[position] became `number`.
    std::int64_t replaceDelta(const Line& line, int position, int number) const;
    // Gain of a T-set that holds `number` and t - 1 of `others` (partial lines, greedy).
    std::int64_t gainWith(const std::uint8_t* others, int count, int number) const;

    // Some hole, chosen by `random`, as M ascending indices; false when none is left.
    bool pickHole(std::uint64_t random, std::uint8_t* hole) const;

    // Draws walked so far by changes and passes: with the scores, the work done, the
    // same on every machine.
    std::int64_t walked() const { return walked_; }

    std::int64_t bytes() const;
    const CountsShape& shape() const { return shape_; }

  private:
    std::uint32_t& linesHolding(Rank tset) { return linesHolding_[static_cast<std::size_t>(tset)]; }
    // One line more or fewer holding the T-set.
    void take(Rank tset, const std::uint8_t* members);
    void release(Rank tset, const std::uint8_t* members);
    // What a T-set in no line would close if a line took it; what one in a single line
    // would open if that line let it go.
    std::int64_t closes(Rank tset) const;
    std::int64_t opens(Rank tset) const;
    void covered(Rank tset, const std::uint8_t* members);
    void uncovered(Rank tset, const std::uint8_t* members);
    template <class Visit>
    void forEachDrawHolding(const std::uint8_t* members, Visit visit);
    Rank coveredSubsetOf(const std::uint8_t* draw) const;
    // Before assign's pass over the draws: the lines' T-sets counted, every count of
    // draws back to 0.
    void startAssign(const std::vector<Line>& lines);
    template <class Visit>
    void forEachTSet(const Line& line, Visit visit) const;
    template <class Visit>
    void forEachTSetWith(const Line& line, int position, int number, Visit visit) const;

    CountsShape shape_;
    bool exact_ = false;  // T = M
    std::vector<std::uint32_t> linesHolding_;
    // T = M.
    std::vector<Rank> holeList_;
    std::vector<std::uint32_t> holePlace_;
    // T < M.
    std::vector<std::uint8_t> drawCover_;
    std::vector<std::uint32_t> holesHolding_;
    std::vector<std::uint32_t> aloneCovers_;
    std::int64_t holes_ = 0;
    std::int64_t walked_ = 0;
    // Of a draw, the positions of each of its T-subsets, a row of T each.
    std::vector<std::uint8_t> drawSubsets_;
    // Of a line, per position p the positions of each (T-1)-subset of the others.
    std::array<std::vector<std::uint8_t>, maxSetSize> othersOf_;
};

}  // namespace sysproof::wheel
