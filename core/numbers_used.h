#pragma once

// How many different numbers the stored lines use.

#include <cstdint>
#include <vector>

#include "core/system_store.h"

namespace sysproof {

// Lines of lines.stride numbers, each from 1 to poolSize.
inline std::int32_t numbersUsed(const LinesView& lines, int poolSize) {
    std::vector<bool> used(static_cast<std::size_t>(poolSize) + 1, false);
    std::int32_t count = 0;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        for (int i = 0; i < lines.stride; ++i) {
            const auto number = static_cast<std::size_t>(line[i]);
            count += used[number] ? 0 : 1;
            used[number] = true;
        }
    }
    return count;
}

template <class P>
std::int32_t numbersUsed(const LinesView& lines) {
    return numbersUsed(lines, P::poolSize);
}

}  // namespace sysproof
