#pragma once

// What the analysis of one pass finds, whichever engine found it: over every j-subset S
// of the enumerated numbers, how many S have each best line, how many lines hold each
// win level, and which S are holes (best(S) below the hole level).

#include <cstdint>
#include <utility>
#include <vector>

namespace sysproof {

// Lines per win level: s subsets have exactly n lines holding exactly `level` of their
// numbers, as (n, s) pairs, n ascending, only s > 0.
struct WinDistribution {
    int level = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> lines;
};

struct AnalysisPassResult {
    int size = 0;                       // j
    std::int64_t subsets = 0;           // C(v, j)
    std::vector<std::int64_t> bestHit;  // slot i: subsets whose best line holds i of them
    std::int64_t holes = 0;
    std::vector<std::vector<std::int32_t>> firstHoles;  // in lexicographic order, numbers
    std::vector<WinDistribution> wins;                  // top level first

    // The smallest i with bestHit[i] > 0.
    int guarantee() const {
        for (std::size_t i = 0; i < bestHit.size(); ++i) {
            if (bestHit[i] > 0) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
};

// The first holes a result lists, whatever their count.
inline constexpr int listedHoleCount = 100;

}  // namespace sysproof
