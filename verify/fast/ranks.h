#pragma once

// Numbering of number sets for the fast engine.
//
// The count tables index a k-set {a1 < ... < ak} of 1..T by
//     index = sum over t = 1..k of C(T - a(t), t),   a(1) the largest, a(2) the next, ...
// (the colex rank of the mirrored set T + 1 - a). Two properties make the walk cheap:
// the sets that share everything but their largest number x sit side by side, at
// index base + (T - x), so one prefix's counts for every candidate x are one
// contiguous row; and the part a set's smaller numbers contribute can be carried down
// the walk as a running sum.

#include <array>
#include <bit>
#include <cstdint>

#include "core/binomial.h"

namespace sysproof::fast {

// C(n, r) for every n and r the ranks and the walk ask for, as a table.
template <class P>
struct Choose {
    static constexpr int maxR = P::pickSize;
    using Table = std::array<std::array<std::int32_t, maxR + 1>, P::poolSize + 1>;
    static constexpr Table table = [] {
        Table t{};
        for (int n = 0; n <= P::poolSize; ++n) {
            for (int r = 0; r <= maxR; ++r) {
                t[n][r] = static_cast<std::int32_t>(binomial(n, r));
            }
        }
        return t;
    }();
    static_assert(binomial(P::poolSize, maxR) < (std::int64_t{1} << 31),
                  "every rank and offset of the walk fits 32 bits");

    static constexpr std::int32_t of(int n, int r) { return table[n][r]; }
};

// Table index of the k-set `numbers` (ascending) among the k-sets of 1..T.
template <class P>
constexpr std::int32_t setIndex(const std::int32_t* numbers, int k, int highest) {
    std::int32_t index = 0;
    for (int i = 0; i < k; ++i) {
        index += Choose<P>::of(highest - numbers[i], k - i);
    }
    return index;
}

// The last two numbers y < x of a subset at pair offset p below its first numbers,
// among 1..T: p = C(T - y, 2) + (T - x). Offsets fall as the subsets go on, and those of
// one y are a run: the pairs above a number a are the offsets 0..C(T - a, 2) - 1.
template <class P>
constexpr void pairAt(std::int32_t p, int highest, std::int32_t& y, std::int32_t& x) {
    // s is the largest with C(s, 2) <= p, found by halving [1, highest): it runs at every new
    // worst subset, where a walk up from 1 costs as many steps as there are numbers.
    int s = 1;
    int above = highest;  // C(highest, 2) > p, since p numbers a pair among 1..highest
    while (above - s > 1) {
        const int middle = (s + above) / 2;
        if (Choose<P>::of(middle, 2) <= p) {
            s = middle;
        } else {
            above = middle;
        }
    }
    y = highest - s;
    x = highest - (p - Choose<P>::of(s, 2));
}

// 0-based position of the j-subset `subset` (ascending) in the lexicographic order of
// the j-subsets of 1..T.
template <class P>
constexpr std::int64_t lexRank(const std::int32_t* subset, int j, int highest) {
    std::int64_t rank = 0;
    int previous = 0;
    for (int i = 0; i < j; ++i) {
        for (int v = previous + 1; v < subset[i]; ++v) {
            rank += Choose<P>::of(highest - v, j - 1 - i);
        }
        previous = subset[i];
    }
    return rank;
}

// The subsets of an N-element set with R elements, as bit masks over its positions
// (bit i for the i-th smallest), in increasing mask order.
template <int N, int R>
struct MasksOfSize {
    static constexpr int count = (R < 0 || R > N) ? 0 : static_cast<int>(binomial(N, R));
    static constexpr std::array<std::uint8_t, count> masks = [] {
        std::array<std::uint8_t, count> found{};
        int n = 0;
        for (unsigned mask = 0; mask < (1u << N); ++mask) {
            if (std::popcount(mask) == R) {
                found[n++] = static_cast<std::uint8_t>(mask);
            }
        }
        return found;
    }();
};

// The same subsets as lists of their positions, ascending, for branch-free sums.
template <int N, int R>
struct PositionsOfSize {
    static constexpr int count = MasksOfSize<N, R>::count;
    using Positions = std::array<std::uint8_t, (R > 0 ? R : 1)>;
    static constexpr std::array<Positions, count> lists = [] {
        std::array<Positions, count> found{};
        for (int n = 0; n < count; ++n) {
            int k = 0;
            for (int i = 0; i < N; ++i) {
                if ((MasksOfSize<N, R>::masks[n] >> i) & 1u) {
                    found[n][k++] = static_cast<std::uint8_t>(i);
                }
            }
        }
        return found;
    }();
};

}  // namespace sysproof::fast
