#pragma once

// The numbers an analysis runs over: by default those the stored lines use (a wheel
// filled with a player's own numbers is judged over them), or 1..highestNumber as the
// check does. The engines work on ranks 1..v and map back only what they report.

#include <array>
#include <cstdint>
#include <vector>

#include "core/system_store.h"

namespace sysproof {

template <class P>
struct EnumeratedNumbers {
    std::vector<std::int32_t> numbers;  // ascending; rank r (from 1) is numbers[r - 1]
    std::vector<std::int64_t> counts;   // lines holding each number, same order
    std::array<std::int32_t, P::poolSize + 1> rankOf{};  // 0 for a number not enumerated

    int size() const { return static_cast<int>(numbers.size()); }
};

template <class P>
EnumeratedNumbers<P> enumerateNumbers(const LinesView& lines, std::int32_t highest,
                                      bool allNumbers) {
    std::array<std::int64_t, P::poolSize + 1> used{};
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        for (int i = 0; i < P::pickSize; ++i) {
            ++used[line[i]];
        }
    }
    EnumeratedNumbers<P> result;
    const std::int32_t last = lines.count > 0 ? highest : 0;
    for (std::int32_t n = 1; n <= last; ++n) {
        if (allNumbers || used[n] > 0) {
            result.numbers.push_back(n);
            result.counts.push_back(used[n]);
            result.rankOf[n] = static_cast<std::int32_t>(result.numbers.size());
        }
    }
    return result;
}

}  // namespace sysproof
