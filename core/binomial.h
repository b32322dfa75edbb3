#pragma once

#include <cstdint>

namespace sysproof {

// Exact C(n, k) for the small arguments of the lottery games; every intermediate
// product fits in 64 bits because it is itself a binomial coefficient times k.
constexpr std::int64_t binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) {
        return 0;
    }
    if (k > n - k) {
        k = n - k;
    }
    std::int64_t value = 1;
    for (int i = 1; i <= k; ++i) {
        value = value * (n - k + i) / i;
    }
    return value;
}

}  // namespace sysproof
