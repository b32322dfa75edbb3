#pragma once

// The hit histogram of one subset, straight from the lines. The fast engine decides
// which subset matters by other means and then takes its histogram here once, so the
// slots below prizeFloor come from the same lines as the literal pass's.

#include <cstdint>

#include "core/system_store.h"
#include "verify/pass_results.h"

namespace sysproof::fast {

// Marks the good numbers of a subset for lookups by number.
template <class P>
struct GoodNumbers {
    std::uint8_t isGood[P::poolSize + 1] = {};

    void mark(const std::int32_t* subset, int j, std::uint8_t value) {
        for (int k = 0; k < j; ++k) {
            isGood[subset[k]] = value;
        }
    }

    int hitsOf(const std::int32_t* line) const {
        int hits = 0;
        for (int i = 0; i < P::pickSize; ++i) {
            hits += isGood[line[i]];
        }
        return hits;
    }
};

// Slot h of `hit` counts the lines holding exactly h numbers of `subset`; every slot is
// written, as the literal pass's examination does.
template <class P>
void fillHistogram(const GoodNumbers<P>& good, const LinesView& lines, HitHistogram& hit) {
    hit.fill(0);
    const std::int32_t* line = lines.numbers;
    for (std::int32_t r = 0; r < lines.count; ++r, line += lines.stride) {
        ++hit[good.hitsOf(line)];
    }
}

template <class P>
void histogramOf(const LinesView& lines, const std::int32_t* subset, int j, HitHistogram& hit) {
    GoodNumbers<P> good;
    good.mark(subset, j, 1);
    fillHistogram<P>(good, lines, hit);
}

}  // namespace sysproof::fast
