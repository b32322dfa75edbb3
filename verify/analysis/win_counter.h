#pragma once

// How many subsets have each number n of lines holding one win level. Most n are
// small, so they are counted in a dense array; the rare larger ones (only systems of
// more lines than the array holds reach them) are kept as raw values in a buffer that
// is folded into sorted (n, subsets) pairs whenever it fills. Memory stays bounded
// whatever the line count.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace sysproof {

// Two (n, subsets) lists, n ascending, added into one: what two counters saw together.
inline std::vector<std::pair<std::int64_t, std::int64_t>> addedWinLines(
    const std::vector<std::pair<std::int64_t, std::int64_t>>& a,
    const std::vector<std::pair<std::int64_t, std::int64_t>>& b) {
    std::vector<std::pair<std::int64_t, std::int64_t>> sum;
    sum.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < a.size() || k < b.size()) {
        if (k == b.size() || (i < a.size() && a[i].first < b[k].first)) {
            sum.push_back(a[i++]);
        } else if (i == a.size() || b[k].first < a[i].first) {
            sum.push_back(b[k++]);
        } else {
            sum.emplace_back(a[i].first, a[i].second + b[k].second);
            ++i;
            ++k;
        }
    }
    return sum;
}

class WinCounter {
  public:
    static constexpr std::int64_t denseLimit = 1 << 16;
    static constexpr std::size_t pendingLimit = 1 << 16;

    // One slot more than the dense counts: a hot loop may count what is no subset there
    // rather than test for it.
    explicit WinCounter(std::int32_t lineCount)
        : dense_(static_cast<std::size_t>(std::min<std::int64_t>(lineCount, denseLimit - 1) + 2)) {
        if (static_cast<std::int64_t>(lineCount) >= denseLimit) {
            pending_.reserve(pendingLimit);
        }
    }

    void add(std::int64_t lines) {
        if (static_cast<std::uint64_t>(lines) < denseSize()) {
            ++dense_[static_cast<std::size_t>(lines)];
            return;
        }
        addRare(lines);
    }

    // For a hot loop that keeps them in registers: counts below denseSize() go straight
    // to denseData(), the others to addRare; slot denseSize() is the spare one. With at
    // most denseLimit - 1 lines every count is dense.
    std::uint32_t* denseData() { return dense_.data(); }
    std::uint64_t denseSize() const { return dense_.size() - 1; }
    [[gnu::noinline]] void addRare(std::int64_t lines) {
        pending_.push_back(static_cast<std::int32_t>(lines));
        if (pending_.size() >= pendingLimit) {
            fold();
        }
    }

    // Adds everything another counter saw.
    void merge(WinCounter& other) {
        other.fold();
        fold();
        const std::size_t common = std::min(denseSize(), other.denseSize());
        for (std::size_t n = 0; n < common; ++n) {
            dense_[n] += other.dense_[n];
        }
        mergeSparse(other.sparse_);
    }

    // (n, subsets) pairs, n ascending, subsets > 0.
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs() {
        fold();
        std::vector<std::pair<std::int64_t, std::int64_t>> result;
        for (std::size_t n = 0; n < denseSize(); ++n) {
            if (dense_[n] > 0) {
                result.emplace_back(static_cast<std::int64_t>(n), dense_[n]);
            }
        }
        result.insert(result.end(), sparse_.begin(), sparse_.end());
        return result;
    }

  private:
    using Sparse = std::vector<std::pair<std::int64_t, std::int64_t>>;

    void fold() {
        if (pending_.empty()) {
            return;
        }
        std::sort(pending_.begin(), pending_.end());
        Sparse runs;
        for (std::size_t i = 0; i < pending_.size();) {
            std::size_t end = i;
            while (end < pending_.size() && pending_[end] == pending_[i]) {
                ++end;
            }
            runs.emplace_back(pending_[i], static_cast<std::int64_t>(end - i));
            i = end;
        }
        pending_.clear();
        mergeSparse(runs);
    }

    void mergeSparse(const Sparse& runs) { sparse_ = addedWinLines(sparse_, runs); }

    // Subsets per pass fit 32 bits: the engine takes no game whose passes reach 2^31
    // subsets (verify/fast/engine_support.h).
    std::vector<std::uint32_t> dense_;
    std::vector<std::int32_t> pending_;
    Sparse sparse_;
};

}  // namespace sysproof
