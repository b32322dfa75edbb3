#pragma once

// The analysis's policy for the walk (verify/fast/walker.h): every subset counted, none
// stopping the walk. It carries every moment from M_1 up; the exact histogram then
// follows by binomial inversion,
//     hits_X(S) = sum over k >= X of (-1)^(k - X) C(k, X) M_k(S),
// and the best line of S holds the largest k with M_k(S) > 0.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/hole_rows.h"
#include "verify/analysis/pass_tally.h"
#include "verify/fast/lanes.h"
#include "verify/fast/ranks.h"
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

    // topFromKeys: the lines equal to each subset, the top win level of a pickSize pass,
    // are counted from the tables' line keys instead (tallyEqualLines), not here.
    TallyEverySet(const EnumeratedNumbers<P>& numbers, int holeLevel, bool writeRows,
                  bool topFromKeys, PassTally<P, J>& tally)
        : numbers_(numbers),
          v_(numbers.size()),
          holeLevel_(holeLevel),
          writeRows_(writeRows),
          topFromKeys_(topFromKeys),
          tally_(tally) {
        for (int l = 0; l < Levels::count; ++l) {
            dense_[l] = tally.wins(l).denseData();
            denseSize_[l] = tally.wins(l).denseSize();
            if constexpr (spread) {
                // The spare slot too: a lane that is no subset counts there.
                spread_[l].assign((denseSize_[l] + 1) * laneCount, 0);
                spreadData_[l] = spread_[l].data();
            }
        }
    }

    TallyEverySet(const TallyEverySet&) = delete;
    TallyEverySet& operator=(const TallyEverySet&) = delete;

    void beginTask(AnalysisTaskHoles<J>& holes) { holes_ = &holes; }
    bool proceed(int) const { return true; }

    // Hands what the task counted on to the tally.
    void endTask() {
        std::int64_t reaching = 0;
        for (int k = J; k >= 0; --k) {
            for (int i = 0; i < laneCount; ++i) {
                reaching += bestOf_[k][i];
                bestOf_[k][i] = 0;
            }
            tally_.addReaching(k, reaching);
        }
    }

    // After the worker's last task: the lane counters into the tally's.
    void endWalk() {
        if constexpr (spread) {
            for (int l = 0; l < Levels::count; ++l) {
                const std::uint32_t* lanes = spread_[l].data();
                for (std::uint64_t n = 0; n < denseSize_[l]; ++n, lanes += laneCount) {
                    std::uint32_t sum = 0;
                    for (int i = 0; i < laneCount; ++i) {
                        sum += lanes[i];
                    }
                    dense_[l][n] += sum;
                }
                std::fill(spread_[l].begin(), spread_[l].end(), 0);
            }
        }
    }

    // Lanes p0 + i below pairs are subsets: the prefix, then the pair at offset p0 + i.
    // The holes are found here, in subset order. Inlined into the sweep: the moments
    // need not be stored for a call and read back, and the counting is written out on
    // whole vectors, which the compiler keeps side by side there too.
    [[gnu::always_inline]] bool settle(const std::int32_t (&acc)[momentCount][laneCount], int p0,
                                       int pairs, const std::int32_t* prefix) {
        const int count = std::min(laneCount, pairs - p0);
        if (holeLevel_ > 0) {
            findHoles(acc, count, p0, prefix);
        }
        if (count == laneCount) {
            tallyGroup<true>(acc, count);
        } else {
            tallyGroup<false>(acc, count);
        }
        return false;
    }

  private:
    // A subset is a hole when its best line holds fewer than holeLevel_ numbers, that is
    // when M_holeLevel is 0 (every subset when holeLevel_ is above J).
    void findHoles(const std::int32_t (&acc)[momentCount][laneCount], int count, int p0,
                   const std::int32_t* prefix) {
        const bool every = holeLevel_ > J;
        const std::int32_t* level = acc[every ? 0 : holeLevel_ - 1];
        if (every || count < laneCount || anyLane(equalLanes(lanesAt(level), lanesOf(0)))) {
            // In subset order: the highest lane is the earliest subset.
            for (int i = count - 1; i >= 0; --i) {
                if (every || level[i] == 0) {
                    recordHole(prefix, p0 + i);
                }
            }
        }
    }

    // Counts the first `count` lanes of acc, each a subset, into the best-line and win
    // counters; Whole: every lane. Every slot is worked out on whole groups before the
    // first count: after a count the compiler reads acc again, for the count might have
    // written it.
    template <bool Whole>
    [[gnu::always_inline]] void tallyGroup(const std::int32_t (&acc)[momentCount][laneCount],
                                           int count) {
        const Lanes8 valid = greaterLanes(lanesOf(count), laneIndices());
        std::int32_t slot[1 + spreadLevels][laneCount];
        // The best line of a subset holds the largest k with M_k > 0, and M_k > 0
        // whenever M_(k+1) > 0: best is the number of positive moments (a compare is -1
        // where it holds). Lanes that are no subset count in the spare row J + 1.
        Lanes8 negativeBest = lanesOf(0);
        for (int mi = 0; mi < momentCount; ++mi) {
            negativeBest = negativeBest + greaterLanes(lanesAt(acc[mi]), lanesOf(0));
        }
        storeLanes(slot[0], slotsOf<Whole>(lanesOf(0) - negativeBest, valid, J + 1));
        if constexpr (spread) {
            // No more lines than 16 bits count: every count is dense, and each step of
            // the shift is done on whole groups.
            Lanes8 lines[J + 1];
            forEach<lowLevel, J>([&]<int K>() { lines[K] = lanesAt(acc[K - 1]); });
            shiftIntoLines(lines);
            forEach<0, spreadLevels - 1>([&]<int L>() {
                storeLanes(slot[1 + L], slotsOf<Whole>(lines[Levels::levels[L]], valid,
                                                       static_cast<std::int32_t>(denseSize_[L])));
            });
        }
#if defined(__GNUC__)
        // Taken out of vector registers one by one, each slot costs a shuffle, a move
        // and a widening; read back from memory it is one load.
        asm volatile("" : "+m"(slot));
#endif
        countAt(&bestOf_[0][0], slot[0]);
        if constexpr (spread) {
            forEach<0, spreadLevels - 1>([&]<int L>() {
                if (levelCounted<L>()) {
                    countAt(spreadData_[L], slot[1 + L]);
                }
            });
        } else {
            countWide(acc, count);
        }
    }

    // Lane i's counter n * laneCount + i of a spread counter, n = value[i], or `spare`
    // where the lane is no subset.
    template <bool Whole>
    static Lanes8 slotsOf(const Lanes8& value, const Lanes8& valid, std::int32_t spare) {
        if constexpr (Whole) {
            return (value << laneShift) + laneIndices();
        } else {
            return (((value & valid) | (lanesOf(spare) & ~valid)) << laneShift) + laneIndices();
        }
    }
    static constexpr int laneShift = 3;
    static_assert(laneCount == 1 << laneShift);

    static void countAt(std::uint32_t* counters, const std::int32_t (&slot)[laneCount]) {
        for (int i = 0; i < laneCount; ++i) {
            ++counters[slot[i]];
        }
    }

    // With 32-bit counts, lane by lane in 64 bits: the steps of the shift may pass 32.
    void countWide(const std::int32_t (&acc)[momentCount][laneCount], int count) {
        for (int i = 0; i < count; ++i) {
            std::int64_t lines[J + 1];
            forEach<lowLevel, J>([&]<int K>() { lines[K] = acc[K - 1][i]; });
            shiftIntoLines(lines);
            forEach<0, Levels::count - 1>([&]<int L>() {
                if (levelCounted<L>()) {
                    tally_.wins(L).add(lines[Levels::levels[L]]);
                }
            });
        }
    }

    template <int From, int To, class F>
    static void forEach(F&& f) {
        if constexpr (From <= To) {
            f.template operator()<From>();
            forEach<From + 1, To>(f);
        }
    }

    // The lowest win level of the pass: no moment below it reaches the win levels.
    static constexpr int lowLevel = Levels::count > 0 ? Levels::levels[Levels::count - 1] : J;

    // lines[k] from M_k, k = lowLevel..J, into the lines holding exactly k numbers of the
    // subset: the histogram is the coefficients of sum_k M_k (t - 1)^k, a shift worked
    // out by subtractions alone, top down; the lower moments only reach the lower
    // coefficients. T is a number or a group of lanes.
    template <class T>
    static void shiftIntoLines(T (&lines)[J + 1]) {
        forEach<0, J - 1>([&]<int I>() {
            constexpr int from = I > lowLevel ? I : lowLevel;
            forEach<from, J - 1>([&]<int N>() {
                constexpr int k = J - 1 - (N - from);
                lines[k] = lines[k] - lines[k + 1];
            });
        });
    }

    // With 16-bit counts (at most 65,535 lines) every step of the shift fits 32 bits.

    // Neighbouring subsets mostly have the same number of lines at a level (at the top
    // levels nearly always 0), and one counter added to lane after lane makes each
    // addition wait for the one before. With 16-bit counts (so a dense slot for every
    // count of lines) each lane has counters of its own, n * laneCount + lane, summed
    // into the tally's after the walk.
    static constexpr bool spread = sizeof(Count) == 2;
    static constexpr int spreadLevels = spread ? Levels::count : 0;

    template <int L>
    bool levelCounted() const {
        if constexpr (L == 0 && J == P::pickSize) {
            return !topFromKeys_;
        }
        return true;
    }

    [[gnu::noinline]] void recordHole(const std::int32_t* prefix, int p) {
        std::int32_t y = 0;
        std::int32_t x = 0;
        pairAt<P>(p, v_, y, x);
        std::array<std::int32_t, J> numbers;
        for (int k = 0; k < J - 2; ++k) {
            numbers[k] = numbers_.numbers[prefix[k] - 1];
        }
        numbers[J - 2] = numbers_.numbers[y - 1];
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
    const bool topFromKeys_;
    PassTally<P, J>& tally_;
    AnalysisTaskHoles<J>* holes_ = nullptr;
    // bestOf_[b][lane]: the subsets whose best line holds b, counted here lane by lane
    // and handed to the tally once per task: tallies of different threads written per
    // subset would share cache lines. No task holds 2^31 subsets. Row J + 1 counts
    // the lanes past the end of a sweep.
    std::uint32_t bestOf_[J + 2][laneCount] = {};
    // The dense part of each level's counter in the tally, kept at hand.
    std::uint32_t* dense_[Levels::count > 0 ? Levels::count : 1] = {};
    std::uint64_t denseSize_[Levels::count > 0 ? Levels::count : 1] = {};
    std::vector<std::uint32_t> spread_[Levels::count > 0 ? Levels::count : 1];
    std::uint32_t* spreadData_[Levels::count > 0 ? Levels::count : 1] = {};
    HoleRowFormatter formatter_;
};

}  // namespace sysproof::fast
