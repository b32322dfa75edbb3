// Games at the edge of what the fast engine supports, compiled on their own by the
// build's tests. GAME 0 is the largest it takes, 5 of 90, and must compile; for the
// others, each wrong in one way, the compiler must stop at the one check of what the
// engine supports, with its message, and at nothing else.

#include <array>
#include <cstdint>

#include "verify/analysis/analysis_body.h"
#include "verify/coverage_pass_body.h"

namespace sysproof {

struct EdgeGame {
#if GAME == 0  // 5 of 90: C(90, 5) = 43,949,268 lines and ranks
    static constexpr int pickSize = 5;
    static constexpr int poolSize = 90;
    static constexpr std::array<int, 3> passSizes{5, 4, 3};
    static constexpr int prizeFloor = 2;
#elif GAME == 1  // a pool above 90
    static constexpr int pickSize = 5;
    static constexpr int poolSize = 91;
    static constexpr std::array<int, 3> passSizes{5, 4, 3};
    static constexpr int prizeFloor = 2;
#elif GAME == 2  // eight numbers a line
    static constexpr int pickSize = 8;
    static constexpr int poolSize = 40;
    static constexpr std::array<int, 3> passSizes{8, 7, 6};
    static constexpr int prizeFloor = 5;
#else            // a pass below the prize floor
    static constexpr int pickSize = 6;
    static constexpr int poolSize = 49;
    static constexpr std::array<int, 3> passSizes{6, 5, 2};
    static constexpr int prizeFloor = 3;
#endif
    static constexpr std::int32_t storeCapacity = static_cast<std::int32_t>(
        binomial(poolSize, pickSize) < (std::int64_t{1} << 30) ? binomial(poolSize, pickSize) : 1);
    static constexpr std::array<int, 3> winLevels{pickSize - 1, pickSize - 2, pickSize - 3};
    static constexpr std::int32_t worstSentinel = storeCapacity + 1;
};

template void runCoveragePass<EdgeGame>(int, const LinesView&, std::int32_t, PassResults&,
                                        const EngineOptions&);
template void analyzeSystemPass<EdgeGame>(int, const LinesView&, const EnumeratedNumbers<EdgeGame>&,
                                          const EngineOptions&, AnalysisPassResult&);

}  // namespace sysproof
