/*
 * Counts by brute force the draws that no line covers, without the running counts or estimates a
 * search may keep. The lines are first reduced to one bit per T-set of indices into the shape's
 * numbers. Each possible draw is then looked up in that table through its own T-subsets, so the
 * cost of a draw does not depend on how many lines there are.
 */
#include "wheel/guarantee_check.h"

#include <algorithm>
#include <array>

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

namespace {

// Which T-sets of the numbers lie in some line, by colex rank.
std::vector<bool> tSetsInLines(const WheelShape& shape, const std::vector<std::int32_t>& lines) {
    const int v = static_cast<int>(shape.numbers.size());
    const int k = shape.lineSize;
    const int t = shape.guarantee.hits;
    // Ranks run from 0 to C(v, T) - 1, one bit each: with v = 5 and T = 2 there are 10 bits, and
    // indices {1, 3} have rank C(1, 1) + C(3, 2) = 4.
    std::vector<bool> inLine(static_cast<std::size_t>(choose(v, t)), false);
    std::array<int, maxSetSize> indices{};
    std::array<int, maxSetSize> positions{};
    std::array<int, maxSetSize> members{};
    for (std::size_t start = 0; start + static_cast<std::size_t>(k) <= lines.size();
         start += static_cast<std::size_t>(k)) {
        int count = 0;
        for (int i = 0; i < k; ++i) {
            // The binary search needs shape.numbers ascending. A number not among them is dropped,
            // as no draw can contain it.
            const auto at = std::lower_bound(shape.numbers.begin(), shape.numbers.end(),
                                             lines[start + static_cast<std::size_t>(i)]);
            if (at != shape.numbers.end() && *at == lines[start + static_cast<std::size_t>(i)]) {
                indices[count++] = static_cast<int>(at - shape.numbers.begin());
            }
        }
        // Ranking needs ascending distinct indices; a repeated number must not count twice towards
        // T.
        count = sortDistinct(indices.data(), count);
        if (count < t) {
            continue;
        }
        for (int i = 0; i < t; ++i) {
            positions[i] = i;
        }
        do {
            for (int i = 0; i < t; ++i) {
                members[i] = indices[positions[i]];
            }
            inLine[static_cast<std::size_t>(colexRank(members.data(), t))] = true;
        } while (nextCombination(positions.data(), t, count));
    }
    return inLine;
}

// Whether some T-subset of the draw lies in a line.
bool drawCovered(const std::array<int, maxSetSize>& draw, int t, int m,
                 const std::vector<bool>& inLine) {
    std::array<int, maxSetSize> positions{};
    std::array<int, maxSetSize> members{};
    for (int i = 0; i < t; ++i) {
        positions[i] = i;
    }
    do {
        for (int i = 0; i < t; ++i) {
            members[i] = draw[positions[i]];
        }
        // The draw is ascending, so its members are too, and the rank matches the one set from the
        // lines.
        if (inLine[static_cast<std::size_t>(colexRank(members.data(), t))]) {
            return true;
        }
    } while (nextCombination(positions.data(), t, m));
    return false;
}

}  // namespace

GuaranteeCheck checkGuarantee(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                              int listedHoles) {
    const int v = static_cast<int>(shape.numbers.size());
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    GuaranteeCheck check;
    check.draws = choose(v, m);
    const std::vector<bool> inLine = tSetsInLines(shape, lines);
    // Every draw in lexicographic order, each against its C(M, T) subsets.
    std::array<int, maxSetSize> draw{};
    for (int i = 0; i < m; ++i) {
        draw[i] = i;
    }
    do {
        // In a do-while, continue still evaluates the condition, so the next draw is reached.
        if (drawCovered(draw, t, m, inLine)) {
            continue;
        }
        ++check.holes;
        // The cap limits only the listed holes; the count stays complete.
        if (static_cast<int>(check.firstHoles.size()) < listedHoles) {
            std::vector<std::int32_t> hole;
            for (int i = 0; i < m; ++i) {
                hole.push_back(shape.numbers[static_cast<std::size_t>(draw[i])]);
            }
            check.firstHoles.push_back(std::move(hole));
        }
    } while (nextCombination(draw.data(), m, v));
    return check;
}

}  // namespace sysproof::wheel
