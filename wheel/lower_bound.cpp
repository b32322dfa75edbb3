/*
 * Gives the lower bound on lines by picking one of two counting arguments from T and M, or a
 * trivial value.
 */
#include "wheel/lower_bound.h"

#include "core/binomial.h"

namespace sysproof::wheel {

namespace {

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

std::int64_t schoenheim(int v, int k, int t) {
    std::int64_t bound = 1;
    // Works from the innermost fraction outwards, rounding up each time: v = 7, K = 3, T = 2 gives
    // ceil(6 / 2) = 3, then ceil(21 / 3) = 7.
    for (int i = t - 1; i >= 0; --i) {
        bound = ceilDiv(bound * (v - i), k - i);
    }
    return bound;
}

std::int64_t turanPairs(int v, int k, int m) {
    const int parts = m - 1;
    std::int64_t edges = 0;
    for (int part = 0; part < parts; ++part) {
        // For v = 7, M = 3 the sizes are 4 and 3, so 6 + 3 = 9 edges.
        const int size = v / parts + (part < v % parts ? 1 : 0);
        edges += binomial(size, 2);
    }
    return ceilDiv(edges, binomial(k, 2));
}

}  // namespace

std::int64_t lowerBound(int numbers, int lineSize, Guarantee guarantee) {
    const int t = guarantee.hits;
    const int m = guarantee.drawn;
    if (m > numbers || t < 1) {
        return 0;
    }
    if (t == m) {
        return schoenheim(numbers, lineSize, t);
    }
    if (t == 2) {
        return turanPairs(numbers, lineSize, m);
    }
    return 1;
}

}  // namespace sysproof::wheel
