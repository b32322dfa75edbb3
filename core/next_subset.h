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
