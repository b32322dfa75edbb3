#pragma once

// The user's system in memory: one flat block of pickSize numbers per line, reserved
// once for every line the game has, plus lineCount and highestNumber.

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/lottery_profile.h"

namespace sysproof {

// Read-only strided view of the stored lines: line r (from 0) starts at
// numbers + r * stride, its numbers ascending.
struct LinesView {
    const std::int32_t* numbers = nullptr;
    std::int32_t count = 0;
    int stride = 0;

    const std::int32_t* line(std::int32_t index) const {
        return numbers + static_cast<std::ptrdiff_t>(index) * stride;
    }
};

template <class P>
class SystemStore {
  public:
    static constexpr std::size_t bytesFor(std::int32_t capacity) {
        return static_cast<std::size_t>(capacity) * P::pickSize * sizeof(std::int32_t);
    }

    // block holds capacity * pickSize zeros and outlives the store; the store never
    // writes outside it. Tests and the fuzzer pass a small capacity.
    SystemStore(std::int32_t* block, std::int32_t capacity) : block_(block), capacity_(capacity) {}

    SystemStore(const SystemStore&) = delete;
    SystemStore& operator=(const SystemStore&) = delete;

    // What the reader checks a record against, fixed with the game.
    static constexpr int recordCapacity = P::pickSize;
    static constexpr int pickSize() { return P::pickSize; }
    static constexpr int poolSize() { return P::poolSize; }
    // A built-in game draws no extras: a line is its main numbers.
    static constexpr int extraCount() { return 0; }
    static constexpr int extraPool() { return 0; }
    static constexpr int lineNumbers() { return P::pickSize; }

    std::int32_t capacity() const { return capacity_; }
    std::int32_t lineCount() const { return lineCount_; }
    std::int32_t highestNumber() const { return highestNumber_; }

    // Before each read: the block keeps its old contents, which nobody reads.
    void reset() {
        lineCount_ = 0;
        highestNumber_ = 0;
    }

    // Stores line number lineCount + 1; the caller has checked that it is a valid
    // line and that the store is not full.
    void appendLine(const std::int32_t* numbers) {
        assert(lineCount_ < capacity_);
        std::int32_t* target = block_ + static_cast<std::ptrdiff_t>(lineCount_) * P::pickSize;
        for (int i = 0; i < P::pickSize; ++i) {
            target[i] = numbers[i];
        }
        ++lineCount_;
    }

    bool full() const { return lineCount_ >= capacity_; }

    // A read that takes back lines it stored: line `from` (from 0) copied over line `to`,
    // then only the first `count` lines kept, with the highest number among what the
    // read still counts.
    void moveLine(std::int32_t from, std::int32_t to) {
        const std::int32_t* source = block_ + static_cast<std::ptrdiff_t>(from) * P::pickSize;
        std::int32_t* target = block_ + static_cast<std::ptrdiff_t>(to) * P::pickSize;
        for (int i = 0; i < P::pickSize; ++i) {
            target[i] = source[i];
        }
    }
    // The lines let go are zeroed, as the block was before they were read.
    void keepLines(std::int32_t count, std::int32_t highest) {
        assert(count <= lineCount_);
        std::int32_t* first = block_ + static_cast<std::ptrdiff_t>(count) * P::pickSize;
        std::int32_t* last = block_ + static_cast<std::ptrdiff_t>(lineCount_) * P::pickSize;
        for (; first != last; ++first) {
            *first = 0;
        }
        lineCount_ = count;
        highestNumber_ = highest;
    }

    void raiseHighestNumber(std::int32_t number) {
        if (number > highestNumber_) {
            highestNumber_ = number;
        }
    }

    LinesView lines() const { return LinesView{block_, lineCount_, P::pickSize}; }

    // Line r counted from 1, as the file numbers them.
    const std::int32_t* line(std::int32_t r) const {
        return block_ + static_cast<std::ptrdiff_t>(r - 1) * P::pickSize;
    }

  private:
    std::int32_t* block_;
    std::int32_t capacity_;
    std::int32_t lineCount_ = 0;
    std::int32_t highestNumber_ = 0;
};

}  // namespace sysproof
