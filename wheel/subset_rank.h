#pragma once

// Sets of a few numbers named by one integer: the colex rank of a sorted set of indices
// (sum of C(a_i, i) for the i-th smallest a_i, from 1), so that every k-subset of
// 0..v-1 is one slot of an array of C(v, k) counts, and back from a rank to the set.

#include <array>
#include <cstdint>

#include "core/binomial.h"

namespace sysproof::wheel {

// The largest shape searched: numbers 0..89, sets of at most 7.
inline constexpr int maxNumbers = 90;
inline constexpr int maxSetSize = 7;

using Rank = std::int64_t;

class BinomialTable {
  public:
    constexpr BinomialTable() {
        for (int n = 0; n <= maxNumbers; ++n) {
            for (int k = 0; k <= maxSetSize + 1; ++k) {
                values_[n][k] = binomial(n, k);
            }
        }
    }
    constexpr Rank operator()(int n, int k) const { return values_[n][k]; }

  private:
    std::array<std::array<Rank, maxSetSize + 2>, maxNumbers + 1> values_{};
};

inline constexpr BinomialTable choose{};

// a[0] < a[1] < ... < a[k-1], each below maxNumbers.
template <class Index>
inline Rank colexRank(const Index* a, int k) {
    Rank rank = 0;
    for (int i = 0; i < k; ++i) {
        rank += choose(a[i], i + 1);
    }
    return rank;
}

// The k-subset of rank `rank`, ascending, into out[0..k-1].
template <class Index>
inline void colexUnrank(Rank rank, int k, int numbers, Index* out) {
    int top = numbers - 1;
    for (int i = k; i >= 1; --i) {
        while (choose(top, i) > rank) {
            --top;
        }
        out[i - 1] = static_cast<Index>(top);
        rank -= choose(top, i);
        --top;
    }
}

// Sorts a few values in place (std::sort on a part of a small array trips GCC's bounds
// warnings).
template <class T>
inline void sortSmall(T* a, int n) {
    for (int i = 1; i < n; ++i) {
        const T value = a[i];
        int j = i;
        while (j > 0 && a[j - 1] > value) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = value;
    }
}

// Sorts a[0..n-1] and drops repeats; gives the count left. A set's rank needs its
// members distinct: a line read with a number twice counts it once.
template <class T>
inline int sortDistinct(T* a, int n) {
    sortSmall(a, n);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (kept == 0 || a[kept - 1] != a[i]) {
            a[kept++] = a[i];
        }
    }
    return kept;
}

// Steps positions[0..k-1] (ascending, each below n) to the next k-subset in
// lexicographic order; false after the last.
inline bool nextCombination(int* positions, int k, int n) {
    int i = k - 1;
    while (i >= 0 && positions[i] == n - k + i) {
        --i;
    }
    if (i < 0) {
        return false;
    }
    ++positions[i];
    for (int j = i + 1; j < k; ++j) {
        positions[j] = positions[j - 1] + 1;
    }
    return true;
}

}  // namespace sysproof::wheel
