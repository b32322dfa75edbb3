#pragma once

// For a pass of pickSize numbers, the lines equal to the subsets the walk is about to
// sweep: the J - 2 numbers of the leaf parent are fixed, and every line starting with
// them adds 1 at the pair offset of its last two numbers. The walk meets the prefixes in
// the order of the sorted top keys, so one cursor per task finds them.

#include <algorithm>
#include <cstdint>

#include "verify/fast/ranks.h"
#include "verify/fast/shape.h"
#include "verify/fast/tables.h"

namespace sysproof::fast {

template <class P>
class EqualLines {
    using Key = TopKey<P>;

  public:
    // keys: every line's top key, largest first, then a 0.
    EqualLines(const Key* keys, std::int32_t count) : keys_(keys), count_(count) {}

    // A new task starts somewhere else in the keys. The row is clear: every sweep clears
    // what it reads, and the walker clears the rest of one that stops.
    void restart() { cursorValid_ = false; }

    // Adds the lines whose first J - 1 numbers are the leaf parent's and one more
    // number y above it: their prefix index is base + (T - y), from base + room - 1
    // for the first y down to base + 1, and each counts at C(T - y, 2) + (T - x).
    void gather(std::int32_t base, int room) {
        constexpr int shift = topOffsetBits;
        const Key* keys = keys_;
        const Key top = static_cast<Key>(base + room - 1);
        if (!cursorValid_) {
            // Keys fall as the walk goes on: start at the first key not above this one.
            const Key* start = std::partition_point(keys, keys + count_,
                                                    [&](Key key) { return (key >> shift) > top; });
            cursor_ = static_cast<std::int32_t>(start - keys);
            cursorValid_ = true;
        }
        std::int32_t cursor = cursor_;
        while ((keys[cursor] >> shift) > top) {
            ++cursor;
        }
        const Key bottom = static_cast<Key>(base);
        for (Key prefix = keys[cursor] >> shift; prefix > bottom; prefix = keys[cursor] >> shift) {
            const auto s = static_cast<int>(prefix - bottom);
            ++row_[Choose<P>::of(s, 2) + static_cast<std::int32_t>(keys[cursor] & topOffsetMask)];
            ++cursor;
        }
        cursor_ = cursor;
    }

    // The counts by pair offset, with spare lanes; the sweep reads each group once and
    // clears it for the next leaf parent.
    std::int32_t* row() { return row_; }

  private:
    const Key* keys_;
    std::int32_t count_;
    std::int32_t row_[pairRowLengthOf<P>] = {};
    std::int32_t cursor_ = 0;
    bool cursorValid_ = false;
};

}  // namespace sysproof::fast
