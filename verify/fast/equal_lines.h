#pragma once

// For a pass of pickSize numbers, the lines equal to the subsets the walk is about to
// sweep: the J - 1 numbers of the current prefix are fixed, and every line starting
// with them adds 1 at T minus its last number. The walk meets the prefixes in the
// order of the sorted top keys, so one cursor per task finds them.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "verify/fast/shape.h"
#include "verify/fast/tables.h"

namespace sysproof::fast {

template <class P>
class EqualLines {
    using Key = TopKey<P>;

  public:
    // keys: every line's top key, largest first, then a 0.
    EqualLines(const Key* keys, std::int32_t count) : keys_(keys), count_(count) {}

    // A new task: a bad stop may have left the row half used, and the task starts
    // somewhere else in the keys.
    void restart() {
        std::fill(std::begin(row_), std::end(row_), 0);
        cursorValid_ = false;
    }

    // Adds the lines whose first J - 1 numbers have top index `prefix`.
    void gather(std::int32_t prefix) {
        constexpr int shift = topOffsetBits;
        const Key* keys = keys_;
        const Key wanted = static_cast<Key>(prefix);
        if (!cursorValid_) {
            // Keys fall as the walk goes on: start at the first key not above this one.
            const Key* start = std::partition_point(
                keys, keys + count_, [&](Key key) { return (key >> shift) > wanted; });
            cursor_ = static_cast<std::int32_t>(start - keys);
            cursorValid_ = true;
        }
        std::int32_t cursor = cursor_;
        while ((keys[cursor] >> shift) > wanted) {
            ++cursor;
        }
        while ((keys[cursor] >> shift) == wanted) {
            ++row_[keys[cursor] & topOffsetMask];
            ++cursor;
        }
        cursor_ = cursor;
    }

    // The counts by offset T - x, with spare lanes; the sweep reads each group once and
    // clears it for the next prefix.
    std::int32_t* row() { return row_; }

  private:
    const Key* keys_;
    std::int32_t count_;
    std::int32_t row_[rowLengthOf<P>] = {};
    std::int32_t cursor_ = 0;
    bool cursorValid_ = false;
};

}  // namespace sysproof::fast
