#pragma once

// The fast analysis's walk over the j-subsets below one task prefix, in lexicographic
// order, on one thread, with no stop.
//
// It carries the binomial moments M_k(S) = sum over lines of C(hits, k) for every k
// from 1 to j, the way the fast check's walk carries those from prizeFloor up
// (verify/fast/walker.h): for a prefix Q it keeps M_k(Q) and the rows
// R_s(Q)[v - x] = sum over the s-subsets K of Q of count(K + x). At the last two
// numbers every candidate's moments come out of a few row additions; the exact
// histogram then follows by binomial inversion,
//     hits_X(S) = sum over k >= X of (-1)^(k - X) C(k, X) M_k(S),
// and the best line of S holds the largest k with M_k(S) > 0.

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/analysis/enumerated_numbers.h"
#include "verify/analysis/hole_rows.h"
#include "verify/analysis/pass_tally.h"
#include "verify/fast/analysis_tables.h"
#include "verify/fast/equal_lines.h"
#include "verify/fast/ranks.h"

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
class AnalysisWalker {
    using Shape = AnalysisShape<P, J>;
    using Tables = AnalysisTables<P, J, Count>;
    using Levels = PassLevels<P, J>;
    static constexpr int leafParentDepth = Shape::leafParentDepth;
    static constexpr int rowLength = Shape::rowLength;

  public:
    AnalysisWalker(const Tables& tables, const EnumeratedNumbers<P>& numbers, int holeLevel,
                   bool writeRows, PassTally<P, J>& tally)
        : tables_(tables),
          numbers_(numbers),
          v_(numbers.size()),
          holeLevel_(holeLevel),
          writeRows_(writeRows),
          tally_(tally),
          equalLines_(tables.topKeys(), tables.topCount()),
          topRow_(tables.topTable()),
          topRowData_(tables.topIsTable() ? topRow_.row() : equalLines_.row()) {
        for (int u = 0; u < v_; ++u) {
            singles_[u] = static_cast<std::int32_t>(numbers.counts[v_ - u - 1]);
        }
        for (int l = 0; l < Levels::count; ++l) {
            dense_[l] = tally.wins(l).denseData();
            denseSize_[l] = tally.wins(l).denseSize();
        }
    }

    AnalysisWalker(const AnalysisWalker&) = delete;
    AnalysisWalker& operator=(const AnalysisWalker&) = delete;

    // Walks every subset that starts with `prefix`, of `depth` numbers (taskDepth, or
    // holeTaskDepth).
    void runTask(const std::int32_t* prefix, int depth, AnalysisTaskHoles<J>& holes) {
        holes_ = &holes;
        equalLines_.restart();
        enter<1>(prefix[0]);
        enter<2>(prefix[1]);
        if constexpr (Shape::holeTaskDepth == 3) {
            if (depth == 3) {
                enter<3>(prefix[2]);
                walk<3>();
            } else {
                walk<2>();
            }
        } else {
            walk<2>();
        }
        for (int k = 0; k <= J; ++k) {
            tally_.addReaching(k, reaching_[k]);
            reaching_[k] = 0;
        }
    }

  private:
    struct Node {
        std::int32_t moments[J + 1];      // M_k at index k
        std::int32_t rows[J][rowLength];  // R_s at index s, s >= 1
    };

    static constexpr std::int32_t choose(int n, int r) { return Choose<P>::of(n, r); }

    template <int From, int To, class F>
    static void forEach(F&& f) {
        if constexpr (From <= To) {
            f.template operator()<From>();
            forEach<From + 1, To>(f);
        }
    }

    // Q = (node at depth D - 1) + y becomes the node at depth D.
    template <int D>
    void enter(int y) {
        const Node& parent = nodes_[D - 1];
        Node& node = nodes_[D];
        subset_[D - 1] = y;
        const int span = v_ - y;
        const std::int32_t pairOffset = choose(span, 2);
        node.moments[1] = parent.moments[1] + singles_[span];
        forEach<2, J>([&]<int K>() {
            node.moments[K] = parent.moments[K] + (K - 1 <= D - 1 ? parent.rows[K - 1][span] : 0);
        });
        forEach<1, (D < J - 1 ? D : J - 1)>([&]<int S>() {
            std::int32_t* out = node.rows[S];
            for (int u0 = 0; u0 < span; u0 += laneCount) {
                for (int i = 0; i < laneCount; ++i) {
                    out[u0 + i] = S <= D - 1 ? parent.rows[S][u0 + i] : 0;
                }
            }
            // The sets K'' + y + x, K'' an (S-1)-subset of the parent.
            const Count* table = tables_.table(S + 1);
            for (const std::uint8_t mask : MasksOfSize<D - 1, S - 1>::masks) {
                const Count* row = table + rankPart_[2][mask] + pairOffset;
                for (int u0 = 0; u0 < span; u0 += laneCount) {
                    for (int i = 0; i < laneCount; ++i) {
                        out[u0 + i] += row[u0 + i];
                    }
                }
            }
        });
        constexpr int newBit = 1 << (D - 1);
        for (int r = 1; r <= J - D; ++r) {
            const std::int32_t own = choose(span, r + 1);
            for (int mask = 0; mask < newBit; ++mask) {
                rankPart_[r][mask | newBit] = own + rankPart_[r + 1][mask];
            }
        }
    }

    template <int D>
    void walk() {
        if constexpr (D == leafParentDepth) {
            sweepLeafLevel();
        } else {
            const int limit = v_ - J + D + 1;
            for (int y = subset_[D - 1] + 1; y <= limit; ++y) {
                enter<D + 1>(y);
                walk<D + 1>();
            }
        }
    }

    // Table rows the sweep adds for moment K: the sets K'' + y + x over the
    // (K-2)-subsets K'' of the leaf parent; the top of a pickSize pass comes from the
    // equal lines instead.
    template <int K>
    static constexpr int leafRowCount() {
        if constexpr (K < 2 || (Shape::sparseTop && K == J)) {
            return 0;
        } else {
            return MasksOfSize<leafParentDepth, K - 2>::count;
        }
    }
    template <int K>
    static constexpr int leafRowStart() {
        if constexpr (K <= 1) {
            return 0;
        } else {
            return leafRowStart<K - 1>() + leafRowCount<K - 1>();
        }
    }
    static constexpr int leafRowTotal = leafRowStart<J>() + leafRowCount<J>();

    void sweepLeafLevel() {
        const Node& parent = nodes_[leafParentDepth];
        const int low = subset_[leafParentDepth - 1];

        const Count* rowBase[leafRowTotal > 0 ? leafRowTotal : 1];
        forEach<2, J>([&]<int K>() {
            if constexpr (leafRowCount<K>() > 0) {
                const Count* table = tables_.table(K);
                int n = leafRowStart<K>();
                for (const std::uint8_t mask : MasksOfSize<leafParentDepth, K - 2>::masks) {
                    rowBase[n++] = table + rankPart_[2][mask];
                }
            }
        });
        const std::int32_t prefixPart = rankPart_[1][(1 << leafParentDepth) - 1];

        for (int y = low + 1; y <= v_ - 1; ++y) {
            subset_[leafParentDepth] = y;
            const int span = v_ - y;
            const std::int32_t pairOffset = choose(span, 2);
            std::int32_t base[J + 1];
            base[1] = parent.moments[1] + singles_[span];
            forEach<2, J>([&]<int K>() {
                base[K] =
                    parent.moments[K] + (K - 1 <= leafParentDepth ? parent.rows[K - 1][span] : 0);
            });
            if constexpr (Shape::sparseTop) {
                if (tables_.topIsTable()) {
                    topRow_.gather(topRowStart(), span);
                } else {
                    equalLines_.gather(prefixPart + span);
                }
            }
            // Highest offset first: that is the smallest last number, the earliest subset.
            for (int u0 = ((span - 1) / laneCount) * laneCount; u0 >= 0; u0 -= laneCount) {
                std::int32_t acc[J + 1][laneCount];
                sumLanes(acc, base, parent, rowBase, pairOffset, u0);
                settleLanes(acc, u0, span);
            }
        }
    }

    void sumLanes(std::int32_t (&acc)[J + 1][laneCount], const std::int32_t* base,
                  const Node& parent, const Count* const* rowBase, std::int32_t pairOffset,
                  int u0) {
        for (int i = 0; i < laneCount; ++i) {
            acc[1][i] = base[1] + singles_[u0 + i];
        }
        forEach<2, J>([&]<int K>() {
            std::int32_t* lanes = acc[K];
            for (int i = 0; i < laneCount; ++i) {
                lanes[i] = base[K];
            }
            if constexpr (K - 1 <= leafParentDepth) {
                const std::int32_t* row = parent.rows[K - 1] + u0;
                for (int i = 0; i < laneCount; ++i) {
                    lanes[i] += row[i];
                }
            }
            constexpr int first = leafRowStart<K>();
            for (int n = first; n < first + leafRowCount<K>(); ++n) {
                const Count* row = rowBase[n] + pairOffset + u0;
                for (int i = 0; i < laneCount; ++i) {
                    lanes[i] += row[i];
                }
            }
            if constexpr (Shape::sparseTop && K == J) {
                std::int32_t* equal = topRowData_ + u0;
                for (int i = 0; i < laneCount; ++i) {
                    lanes[i] += equal[i];
                    equal[i] = 0;
                }
            }
        });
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

    // Lanes u0 + i below span are subsets: the prefix, then the rank v - (u0 + i).
    void settleLanes(const std::int32_t (&acc)[J + 1][laneCount], int u0, int span) {
        std::int32_t valid[laneCount];
        for (int i = 0; i < laneCount; ++i) {
            valid[i] = u0 + i < span;
        }
        std::int32_t best[laneCount] = {};
        forEach<1, J>([&]<int K>() {
            std::int32_t reaching = 0;
            for (int i = 0; i < laneCount; ++i) {
                const std::int32_t positive = (acc[K][i] > 0) & valid[i];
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

        forEach<0, Levels::count - 1>([&]<int L>() {
            Hits hit[laneCount];
            for (int i = 0; i < laneCount; ++i) {
                hit[i] = 0;
            }
            forEach<Levels::levels[L], J>([&]<int K>() {
                constexpr Hits c = static_cast<Hits>(inversion[L][K]);
                for (int i = 0; i < laneCount; ++i) {
                    hit[i] += c * acc[K][i];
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
        if (holes != 0) {
            // In subset order: the highest offset is the smallest last number.
            for (int i = laneCount - 1; i >= 0; --i) {
                if (valid[i] != 0 && best[i] < holeLevel_) {
                    recordHole(v_ - (u0 + i));
                }
            }
        }
    }

    [[gnu::noinline]] void recordHole(int x) {
        std::array<std::int32_t, J> numbers;
        for (int k = 0; k < J - 1; ++k) {
            numbers[k] = numbers_.numbers[subset_[k] - 1];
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

    const Tables& tables_;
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

    // singles_[v - x]: lines holding rank x; R_0 of every prefix.
    std::int32_t singles_[rowLength] = {};
    // nodes_[d]: the prefix of d numbers; nodes_[0] is the empty set, all zeros.
    Node nodes_[leafParentDepth + 1] = {};
    // As in the check's walk: rankPart_[r][mask] places a subset of the prefix in a
    // table under r larger numbers.
    std::int32_t rankPart_[J + 2][1 << leafParentDepth] = {};
    // The top table's index of the first subset of the sweep (offset 0, last number v):
    // setIndex over the first j - 1 numbers, with the last adding v - v = 0.
    std::int64_t topRowStart() const {
        std::int64_t index = 0;
        for (int i = 0; i < J - 1; ++i) {
            index += Choose<P>::of(v_ - subset_[i], J - i);
        }
        return index;
    }

    std::int32_t subset_[J] = {};
    EqualLines<P, J> equalLines_;
    TopRow<P, J> topRow_;
    std::int32_t* topRowData_;
};

}  // namespace sysproof::fast
