#pragma once

// The numbers of a set as bits, for counting what two sets share.

#include <cstdint>

namespace sysproof::wheel {

struct Mask {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void set(int index) {
        if (index < 64) {
            low |= std::uint64_t{1} << index;
        } else {
            high |= std::uint64_t{1} << (index - 64);
        }
    }
    // Sets of a few numbers: a loop per set bit beats a portable popcount.
    int shared(const Mask& other) const {
        int count = 0;
        for (std::uint64_t bits = low & other.low; bits != 0; bits &= bits - 1) {
            ++count;
        }
        for (std::uint64_t bits = high & other.high; bits != 0; bits &= bits - 1) {
            ++count;
        }
        return count;
    }
};

inline Mask maskOf(const std::uint8_t* members, int count) {
    Mask mask;
    for (int i = 0; i < count; ++i) {
        mask.set(members[i]);
    }
    return mask;
}

}  // namespace sysproof::wheel
