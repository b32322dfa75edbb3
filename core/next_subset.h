#pragma once

// Steps through the size-subsets of the positions 0..n-1 in lexicographic order.

namespace sysproof {

// index holds `size` ascending positions below n; makes it the next subset and returns
// true, or returns false after the last one.
inline bool nextSubset(int* index, int size, int n) {
    int position = size - 1;
    while (position >= 0 && index[position] >= n - size + position) {
        --position;
    }
    if (position < 0) {
        return false;
    }
    ++index[position];
    for (int k = position + 1; k < size; ++k) {
        index[k] = index[k - 1] + 1;
    }
    return true;
}

}  // namespace sysproof

namespace sysproof {

// The same step over `size` ascending numbers of 1..highest: they are positions of
// 0..highest that never come down to 0.
inline bool nextNumbers(int* numbers, int size, int highest) {
    return nextSubset(numbers, size, highest + 1);
}

// The first subset of numbers: 1, 2, ..., size.
inline void firstNumbers(int* numbers, int size) {
    for (int k = 0; k < size; ++k) {
        numbers[k] = k + 1;
    }
}

}  // namespace sysproof
