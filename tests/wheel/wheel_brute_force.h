/*
 * Gives the wheel tests a judge that shares no code with the search or the faster judges, and a
 * short way to write the shapes they use. The count steps through the draws in lexicographic order
 * and tests each against the lines until one covers it.
 */
#pragma once

// The guarantee judged the slowest plain way, for small shapes: every M-set of the
// numbers against every line, by counting shared numbers.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wheel/wheel_shape.h"

namespace sysproof::wheel::testing {

// Needs drawn no larger than the count of numbers. Without lines the result is C(v, m).
inline std::int64_t bruteForceHoles(const WheelShape& shape,
                                    const std::vector<std::int32_t>& lines) {
    const int v = static_cast<int>(shape.numbers.size());
    const int m = shape.guarantee.drawn;
    const std::size_t k = static_cast<std::size_t>(shape.lineSize);
    std::int64_t holes = 0;
    std::vector<int> draw(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        draw[static_cast<std::size_t>(i)] = i;
    }
    while (true) {
        bool covered = false;
        for (std::size_t start = 0; start + k <= lines.size() && !covered; start += k) {
            int shared = 0;
            for (const int index : draw) {
                // The draw holds indices, so a line's numbers outside the list are never looked
                // for and cover nothing.
                const std::int32_t number = shape.numbers[static_cast<std::size_t>(index)];
                // A line is a set: a number written twice is held once.
                const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(start);
                const auto end = begin + static_cast<std::ptrdiff_t>(k);
                shared += std::find(begin, end, number) != end ? 1 : 0;
            }
            covered = shared >= shape.guarantee.hits;
        }
        holes += covered ? 0 : 1;
        // Finds the last index that can still grow. With v = 5 and m = 3, {0, 3, 4} has its last
        // two at their limits, so the next draw is {1, 2, 3}.
        int i = m - 1;
        while (i >= 0 && draw[static_cast<std::size_t>(i)] == v - m + i) {
            --i;
        }
        if (i < 0) {
            return holes;
        }
        ++draw[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < m; ++j) {
            draw[static_cast<std::size_t>(j)] = draw[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
}

// The numbers are consecutive from first: 6 numbers from 5 are 5..10.
inline WheelShape shapeOf(int numbers, int lineSize, int hits, int drawn, int first = 1) {
    WheelShape shape;
    shape.lineSize = lineSize;
    shape.guarantee = Guarantee{hits, drawn};
    for (int i = 0; i < numbers; ++i) {
        shape.numbers.push_back(first + i);
    }
    return shape;
}

}  // namespace sysproof::wheel::testing
