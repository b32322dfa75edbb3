#pragma once

// For a pass of pickSize numbers over v enumerated numbers, how many lines equal each
// j-subset, in one byte per subset: a line is one j-subset, so the table costs C(v, j)
// bytes whatever the line count, where sorted line keys cost 4 bytes per line. A count
// of 255 or more keeps 255 in its byte and its exact value in a short sorted list:
// reaching it takes 255 equal lines, so the list holds at most lineCount / 255 entries.
// Indexed as the other count tables (setIndex over ranks with v in place of T), so the
// subsets that share their first j - 1 numbers sit side by side, by offset v - last.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "verify/fast/shape.h"
#include "verify/fast/zeroed_array.h"

namespace sysproof::fast {

class TopCounts {
  public:
    static constexpr std::uint8_t saturated = 255;

    bool allocate(std::int64_t subsets) {
        // Spare lanes: a sweep reads whole lane groups past a prefix's last subset.
        counts_ = allocateZeroed<std::uint8_t>(static_cast<std::size_t>(subsets) + laneCount);
        subsets_ = subsets;
        return counts_ != nullptr;
    }

    std::int64_t subsets() const { return subsets_; }

    // The counting of one part: it owns the indices [low, low + width) alone.
    class Share {
      public:
        explicit Share(TopCounts& top) : top_(top) {}
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share() { top_.takeOverflow(extra_); }

        void add(std::int32_t index) {
            std::uint8_t& count = top_.counts_[static_cast<std::size_t>(index)];
            if (count < saturated) {
                ++count;
            } else {
                ++extra_[index];
            }
        }

      private:
        TopCounts& top_;
        std::unordered_map<std::int32_t, std::int32_t> extra_;
    };

    void finish() { std::sort(overflow_.begin(), overflow_.end()); }

    // Lines equal to the subset of this index.
    std::int32_t at(std::int64_t index) const {
        const std::uint8_t count = counts_[static_cast<std::size_t>(index)];
        if (count < saturated) {
            return count;
        }
        const auto found = std::lower_bound(
            overflow_.begin(), overflow_.end(),
            std::pair<std::int32_t, std::int32_t>(static_cast<std::int32_t>(index), 0));
        return found->second;
    }

    const std::uint8_t* data() const { return counts_.get(); }

  private:
    void takeOverflow(const std::unordered_map<std::int32_t, std::int32_t>& extra) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [index, more] : extra) {
            overflow_.emplace_back(index, saturated + more);
        }
    }

    ZeroedArray<std::uint8_t> counts_;
    std::int64_t subsets_ = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> overflow_;  // (index, count), sorted
    std::mutex mutex_;
};

// The counts of the subsets one leaf parent's sweep is about to meet, by pair offset, in
// the row the walker adds to its top moments and clears as it reads.
template <class P>
class TopRow {
  public:
    explicit TopRow(const TopCounts& top) : top_(top) {}

    // The subsets from index `first` on, one per pair offset 0..pairs - 1.
    void gather(std::int64_t first, int pairs) {
        const std::uint8_t* counts = top_.data() + first;
        for (int p = 0; p < pairs; ++p) {
            row_[p] = counts[p] < TopCounts::saturated ? counts[p] : top_.at(first + p);
        }
    }

    std::int32_t* row() { return row_; }

  private:
    const TopCounts& top_;
    std::int32_t row_[pairRowLengthOf<P>] = {};
};

}  // namespace sysproof::fast
