#pragma once

// How many different numbers the stored lines use.

#include <array>
#include <cstdint>

#include "core/system_store.h"

namespace sysproof {

template <class P>
std::int32_t numbersUsed(const LinesView& lines) {
    std::array<bool, P::poolSize + 1> used{};
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        for (int i = 0; i < P::pickSize; ++i) {
            count += used[line[i]] ? 0 : 1;
            used[line[i]] = true;
        }
    }
    return count;
}

}  // namespace sysproof
