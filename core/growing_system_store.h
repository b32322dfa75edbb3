#pragma once

// The store of a game chosen at run time: lines of pickSize numbers in one flat block
// that grows with the file as it is read, never reserved for every line the game has
// (C(90, 6) lines would take 15 GB). It holds at most `capacity` lines; a file with
// more valid lines, or a block that cannot grow, leaves the store full, and the reader
// goes on to the end all the same, for highestNumber's sake, as with the built-in
// games' store.
//
// In a game with a second pool a line holds its pickSize main numbers and then its
// extraCount extra numbers (each group ascending); highestNumber is that of the main
// numbers.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/game_numbers.h"
#include "core/game_shape.h"
#include "core/system_store.h"

namespace sysproof {

// Most lines a run-time game's store holds: as many as the largest built-in game's
// store (6/60), so that whatever one of the two programs reads, this one reads too.
inline constexpr std::int32_t growingStoreLineLimit = 50063860;

class GrowingSystemStore {
  public:
    // The reader's record holds up to this many numbers; lineNumbers() of them count.
    static constexpr int recordCapacity = maxPickSize + gameShapeMostExtras;

    GrowingSystemStore(int pickSize, int poolSize, std::int32_t capacity = growingStoreLineLimit)
        : pickSize_(pickSize), poolSize_(poolSize), capacity_(capacity), stride_(pickSize) {
        assert(pickSize >= 1 && pickSize <= maxPickSize);
    }
    // A game with extraCount numbers from a second pool 1..extraPool on each line.
    GrowingSystemStore(int pickSize, int poolSize, int extraCount, int extraPool,
                       std::int32_t capacity = growingStoreLineLimit)
        : pickSize_(pickSize),
          poolSize_(poolSize),
          capacity_(capacity),
          stride_(pickSize + extraCount),
          extraCount_(extraCount),
          extraPool_(extraPool) {
        assert(pickSize >= 1 && pickSize <= maxPickSize);
        assert(extraCount >= 0 && extraCount <= gameShapeMostExtras);
    }
    ~GrowingSystemStore() { std::free(block_); }

    GrowingSystemStore(const GrowingSystemStore&) = delete;
    GrowingSystemStore& operator=(const GrowingSystemStore&) = delete;

    int pickSize() const { return pickSize_; }
    int poolSize() const { return poolSize_; }
    int extraCount() const { return extraCount_; }
    int extraPool() const { return extraPool_; }
    // The numbers one line holds: the main ones, then the extras.
    int lineNumbers() const { return stride_; }
    std::int32_t capacity() const { return capacity_; }
    std::int32_t lineCount() const { return lineCount_; }
    std::int32_t highestNumber() const { return highestNumber_; }
    // The block could not grow for a line: the store stopped short of the file.
    bool outOfMemory() const { return outOfMemory_; }

    // Before each read. The block is kept for the next file, which is likely as long.
    void reset() {
        lineCount_ = 0;
        highestNumber_ = 0;
        outOfMemory_ = false;
    }

    // Full at capacity, and when the block could not grow: either way no further line
    // is stored.
    bool full() {
        if (lineCount_ >= capacity_ || outOfMemory_) {
            return true;
        }
        if (lineCount_ == allocatedLines_ && !grow()) {
            outOfMemory_ = true;
            return true;
        }
        return false;
    }

    // The caller has asked full() first, and it said no.
    void appendLine(const std::int32_t* numbers) {
        assert(lineCount_ < allocatedLines_);
        std::int32_t* target = block_ + static_cast<std::ptrdiff_t>(lineCount_) * stride_;
        for (int i = 0; i < stride_; ++i) {
            target[i] = numbers[i];
        }
        ++lineCount_;
    }

    // A read that takes back lines it stored: line `from` (from 0) copied over line `to`,
    // then only the first `count` lines kept, with the highest number among what the
    // read still counts.
    void moveLine(std::int32_t from, std::int32_t to) {
        const std::int32_t* source = block_ + static_cast<std::ptrdiff_t>(from) * stride_;
        std::int32_t* target = block_ + static_cast<std::ptrdiff_t>(to) * stride_;
        for (int i = 0; i < stride_; ++i) {
            target[i] = source[i];
        }
    }
    // The lines let go are zeroed, as the block was before they were read.
    void keepLines(std::int32_t count, std::int32_t highest) {
        assert(count <= lineCount_);
        std::int32_t* first = block_ + static_cast<std::ptrdiff_t>(count) * stride_;
        std::int32_t* last = block_ + static_cast<std::ptrdiff_t>(lineCount_) * stride_;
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

    LinesView lines() const { return LinesView{block_, lineCount_, stride_}; }

    // Line r counted from 1, as the file numbers them.
    const std::int32_t* line(std::int32_t r) const {
        return block_ + static_cast<std::ptrdiff_t>(r - 1) * stride_;
    }

  private:
    static constexpr std::int32_t firstLines = 4096;

    // Doubles the block, up to capacity. realloc rather than a vector: a large block
    // then grows in place where the allocator can (glibc remaps it), so a long file
    // never holds two copies of its lines at once.
    bool grow() {
        const std::int64_t doubled =
            allocatedLines_ == 0 ? firstLines : std::int64_t{allocatedLines_} * 2;
        const std::int32_t lines =
            static_cast<std::int32_t>(doubled < capacity_ ? doubled : capacity_);
        const std::size_t bytes = static_cast<std::size_t>(lines) *
                                  static_cast<std::size_t>(stride_) * sizeof(std::int32_t);
        // On a 32-bit build the product could wrap: refuse rather than get a small block.
        if (bytes / sizeof(std::int32_t) / static_cast<std::size_t>(stride_) !=
            static_cast<std::size_t>(lines)) {
            return false;
        }
        void* grown = std::realloc(block_, bytes);
        if (grown == nullptr) {
            return false;
        }
        block_ = static_cast<std::int32_t*>(grown);
        allocatedLines_ = lines;
        return true;
    }

    int pickSize_;
    int poolSize_;
    std::int32_t capacity_;
    int stride_;
    int extraCount_ = 0;
    int extraPool_ = 0;
    std::int32_t* block_ = nullptr;
    std::int32_t allocatedLines_ = 0;
    std::int32_t lineCount_ = 0;
    std::int32_t highestNumber_ = 0;
    bool outOfMemory_ = false;
};

}  // namespace sysproof
