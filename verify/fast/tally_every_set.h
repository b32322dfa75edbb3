#pragma once

// The analysis's policy for the walk (verify/fast/walker.h): every subset counted, none
// stopping the walk. It carries every moment from M_1 up; the exact histogram then
// follows by binomial inversion,
//     hits_X(S) = sum over k >= X of (-1)^(k - X) C(k, X) M_k(S),
// and the best line of S holds the largest k with M_k(S) > 0.

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/binomial.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/hole_rows.h"
#include "verify/analysis/pass_tally.h"
#include "verify/fast/shape.h"

namespace sysproof::fast {

// What one task leaves for the ordered reduction: its holes, the first of them by
// number, and their rows when a holes file is written.
template <int J>
struct AnalysisTaskHoles {
    std::int64_t count = 0;
    std::vector<std::array<std::int32_t, J>> first;
    HoleRowBuffer rows;
};

template <class P, int J, class Count>
class TallyEverySet {
    using Levels = PassLevels<P, J>;

  public:
    static constexpr int lowMoment = 1;
    static constexpr int momentCount = J;  // M_k at index k - 1

    TallyEverySet(const EnumeratedNumbers<P>& numbers, int holeLevel, bool writeRows,
                  PassTally<P, J>& tally)
        : numbers_(numbers),
          v_(numbers.size()),
          holeLevel_(holeLevel),
          writeRows_(writeRows),
          tally_(tally) {
        for (int l = 0; l < Levels::count; ++l) {
            dense_[l] = tally.wins(l).denseData();
            denseSize_[l] = tally.wins(l).denseSize();
        }
    }

    void beginTask(AnalysisTaskHoles<J>& holes) { holes_ = &holes; }
    bool proceed(int) const { return true; }

    // Hands what the task counted on to the tally.
    void endTask() {
        for (int k = 0; k <= J; ++k) {
            tally_.addReaching(k, reaching_[k]);
            reaching_[k] = 0;
        }
    }

    // Lanes u0 + i below span are subsets: the prefix, then the rank v - (u0 + i). Kept
    // out of line: inlined into the sweep, the compiler no longer does the lanes side by
    // side.
    [[gnu::noinline]] bool settle(const std::int32_t (&acc)[momentCount][laneCount], int u0,
                                  int span, const std::int32_t* subset) {
        std::int32_t valid[laneCount];
        for (int i = 0; i < laneCount; ++i) {
            valid[i] = u0 + i < span;
        }
        std::int32_t best[laneCount] = {};
        forEach<1, J>([&]<int K>() {
            std::int32_t reaching = 0;
            for (int i = 0; i < laneCount; ++i) {
                const std::int32_t positive = (acc[K - 1][i] > 0) & valid[i];
                best[i] += positive;
                reaching += positive;
            }
            reaching_[K] += reaching;
        });
        std::int32_t lanes = 0;
        std::int32_t holes = 0;
        for (int i = 0; i < laneCount; ++i) {
            lanes += valid[i];
            holes |= (best[i] < holeLevel_) & valid[i];
        }
        reaching_[0] += lanes;
        countWins(acc, valid);
        if (holes != 0) {
            // In subset order: the highest offset is the smallest last number.
            for (int i = laneCount - 1; i >= 0; --i) {
                if (valid[i] != 0 && best[i] < holeLevel_) {
                    recordHole(subset, v_ - (u0 + i));
                }
            }
        }
        return false;
    }

  private:
    template <int From, int To, class F>
    static void forEach(F&& f) {
        if constexpr (From <= To) {
            f.template operator()<From>();
            forEach<From + 1, To>(f);
        }
    }

    // (-1)^(k - X) C(k, X) for the win levels X of the pass: the histogram's inversion.
    static constexpr auto inversion = [] {
        std::array<std::array<std::int64_t, J + 1>, Levels::count> c{};
        for (int l = 0; l < Levels::count; ++l) {
            for (int k = Levels::levels[l]; k <= J; ++k) {
                const std::int64_t value = binomial(k, Levels::levels[l]);
                c[l][k] = ((k - Levels::levels[l]) & 1) != 0 ? -value : value;
            }
        }
        return c;
    }();

    // With 16-bit counts (at most 65,535 lines) every term of the inversion fits 32 bits.
    using Hits = std::conditional_t<sizeof(Count) == 2, std::int32_t, std::int64_t>;

    // Every lane's lines per win level, into the tally's counters.
    void countWins(const std::int32_t (&acc)[momentCount][laneCount],
                   const std::int32_t (&valid)[laneCount]) {
        forEach<0, Levels::count - 1>([&]<int L>() {
            Hits hit[laneCount];
            for (int i = 0; i < laneCount; ++i) {
                hit[i] = 0;
            }
            forEach<Levels::levels[L], J>([&]<int K>() {
                constexpr Hits c = static_cast<Hits>(inversion[L][K]);
                for (int i = 0; i < laneCount; ++i) {
                    hit[i] += c * acc[K - 1][i];
                }
            });
            std::uint32_t* const dense = dense_[L];
            const std::uint64_t spare = denseSize_[L];
            for (int i = 0; i < laneCount; ++i) {
                const auto n = static_cast<std::uint64_t>(hit[i]);
                if constexpr (sizeof(Count) == 2) {
                    // No more lines than 16 bits count: every count is dense.
                    ++dense[valid[i] != 0 ? n : spare];
                } else if (valid[i] != 0) {
                    if (n < spare) {
                        ++dense[n];
                    } else {
                        tally_.wins(L).addRare(hit[i]);
                    }
                }
            }
        });
    }

    [[gnu::noinline]] void recordHole(const std::int32_t* prefix, int x) {
        std::array<std::int32_t, J> numbers;
        for (int k = 0; k < J - 1; ++k) {
            numbers[k] = numbers_.numbers[prefix[k] - 1];
        }
        numbers[J - 1] = numbers_.numbers[x - 1];
        ++holes_->count;
        if (holes_->first.size() < static_cast<std::size_t>(listedHoleCount)) {
            holes_->first.push_back(numbers);
        }
        if (writeRows_) {
            holes_->rows.append(formatter_, J, numbers.data());
        }
    }

    const EnumeratedNumbers<P>& numbers_;
    const int v_;
    const int holeLevel_;
    const bool writeRows_;
    PassTally<P, J>& tally_;
    AnalysisTaskHoles<J>* holes_ = nullptr;
    // Counted here and handed to the tally once per task: tallies of different threads
    // written per subset would share cache lines.
    std::int64_t reaching_[J + 1] = {};
    // The dense part of each level's counter in the tally, kept at hand.
    std::uint32_t* dense_[Levels::count > 0 ? Levels::count : 1] = {};
    std::uint64_t denseSize_[Levels::count > 0 ? Levels::count : 1] = {};
    HoleRowFormatter formatter_;
};

}  // namespace sysproof::fast
