/*
 * Counts the draws that no line covers by trying every one. It first marks each T-set of indices
 * found in a line, then steps through the M-sets and looks up their T-subsets until one is marked.
 * Both halves rank ascending indices with the same function, which is what makes the marks and the
 * lookups meet. With numbers 1..5, T = 2, M = 3 and the one line {1, 2, 3}, the holes are {1, 4,
 * 5}, {2, 4, 5} and {3, 4, 5}.
 */
#include "wheel/guarantee_check.h"

#include <algorithm>
#include <array>

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

GuaranteeCheck checkGuarantee(const WheelShape& shape, const std::vector<std::int32_t>& lines,
                              int listedHoles) {
    const int v = static_cast<int>(shape.numbers.size());
    const int k = shape.lineSize;
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    GuaranteeCheck check;
    check.draws = choose(v, m);

    // Which T-sets of the numbers lie in some line.
    std::vector<bool> inLine(static_cast<std::size_t>(choose(v, t)), false);
    std::array<int, maxSetSize> indices{};
    std::array<int, maxSetSize> positions{};
    std::array<int, maxSetSize> members{};
    for (std::size_t start = 0; start + static_cast<std::size_t>(k) <= lines.size();
         start += static_cast<std::size_t>(k)) {
        int count = 0;
        for (int i = 0; i < k; ++i) {
            // The binary search needs shape.numbers ascending; a number not found there is left
            // out of the line.
            const auto at = std::lower_bound(shape.numbers.begin(), shape.numbers.end(),
                                             lines[start + static_cast<std::size_t>(i)]);
            if (at != shape.numbers.end() && *at == lines[start + static_cast<std::size_t>(i)]) {
                indices[count++] = static_cast<int>(at - shape.numbers.begin());
            }
        }
        // Repeated numbers collapse here, so a line can fall below T distinct ones and then marks
        // nothing.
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

    // Every draw in lexicographic order, each against its C(M, T) subsets.
    std::array<int, maxSetSize> draw{};
    for (int i = 0; i < m; ++i) {
        draw[i] = i;
    }
    do {
        bool covered = false;
        // Each draw starts again from the first T-subset, as the previous draw left the positions
        // wherever its search ended.
        for (int i = 0; i < t; ++i) {
            positions[i] = i;
        }
        do {
            for (int i = 0; i < t; ++i) {
                members[i] = draw[positions[i]];
            }
            covered = inLine[static_cast<std::size_t>(colexRank(members.data(), t))];
        } while (!covered && nextCombination(positions.data(), t, m));
        if (!covered) {
            ++check.holes;
            // The list stops at listedHoles while the count goes on, so holes can exceed the size
            // of firstHoles.
            if (static_cast<int>(check.firstHoles.size()) < listedHoles) {
                std::vector<std::int32_t> hole;
                for (int i = 0; i < m; ++i) {
                    hole.push_back(shape.numbers[static_cast<std::size_t>(draw[i])]);
                }
                check.firstHoles.push_back(std::move(hole));
            }
        }
    } while (nextCombination(draw.data(), m, v));
    return check;
}

}  // namespace sysproof::wheel
