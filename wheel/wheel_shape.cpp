/*
 * Works out how much memory the counts of a wheel shape take and refuses shapes the search can't
 * handle, the first failed test giving the sentence. The memory test runs last because countsBytes
 * looks M up in the binomial table, whose columns end just past maxSetSize.
 */
#include "wheel/wheel_shape.h"

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

std::int64_t countsBytes(const WheelShape& shape) {
    const int v = static_cast<int>(shape.numbers.size());
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    // Zero here means no size, not a free shape; searchWheel raises it to 1 before dividing by it.
    if (v > maxNumbers || t < 1 || m < t || m > v) {
        return 0;
    }
    const std::int64_t tSets = choose(v, t);
    if (t == m) {
        // Lines per set, and the list of uncovered sets with each one's place in it.
        return tSets * (4 + 8 + 4);
    }
    // Lines per T-set, holes holding it and draws it alone covers; a byte per draw.
    return tSets * 12 + choose(v, m);
}

std::string shapeRefusal(const WheelShape& shape) {
    const int k = shape.lineSize;
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    const int v = static_cast<int>(shape.numbers.size());
    if (k < 3 || k > maxSetSize) {
        return "Lines must hold 3 to 7 numbers.";
    }
    if (t < 1 || m < t) {
        return "The guarantee T if M needs 1 <= T <= M.";
    }
    if (t > k) {
        return "The guarantee asks for " + std::to_string(t) + " hits, more than the " +
               std::to_string(k) + " numbers of a line.";
    }
    if (m > maxSetSize) {
        return "The guarantee may draw at most 7 numbers.";
    }
    // This bounds how many numbers there are, not their values, since lines hold indices into the
    // list.
    if (v > maxNumbers) {
        return "A wheel may use at most 90 numbers.";
    }
    // lineOf finds numbers by binary search, which needs this order.
    for (std::size_t i = 0; i < shape.numbers.size(); ++i) {
        if (shape.numbers[i] < 1 || (i > 0 && shape.numbers[i] <= shape.numbers[i - 1])) {
            return "The numbers must be ascending, distinct and at least 1.";
        }
    }
    if (v < k) {
        return "A line of " + std::to_string(k) + " numbers needs at least " + std::to_string(k) +
               " numbers; there are " + std::to_string(v) + ".";
    }
    // Must precede the memory test, which a size of 0 would pass.
    if (m > v) {
        return "The guarantee draws " + std::to_string(m) + " numbers, more than the " +
               std::to_string(v) + " of the wheel.";
    }
    if (countsBytes(shape) > countsMemoryLimit) {
        return "The guarantee " + std::to_string(t) + " if " + std::to_string(m) + " over " +
               std::to_string(v) + " numbers needs more memory than a search may take.";
    }
    return {};
}

}  // namespace sysproof::wheel
