#pragma once

// A system as the store holds it: lines of pickSize ascending numbers, one after
// another, with the highest number seen. Engine tests build their fixtures in it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/system_store.h"

namespace sysproof {

template <class P>
struct LineBlock {
    std::vector<std::int32_t> block;
    std::int32_t highest = 0;

    void add(std::vector<std::int32_t> line) {
        std::sort(line.begin(), line.end());
        block.insert(block.end(), line.begin(), line.end());
        highest = std::max(highest, line.back());
    }
    std::int32_t lineCount() const { return static_cast<std::int32_t>(block.size() / P::pickSize); }
    LinesView view() const { return LinesView{block.data(), lineCount(), P::pickSize}; }
    const std::int32_t* line(std::int32_t r) const { return block.data() + r * P::pickSize; }
};

}  // namespace sysproof
