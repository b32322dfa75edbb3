// The sets that break a claim, taken from the rows of the holes however the engine cuts
// them into pieces: only rows of the claim's size, the header and other passes left out,
// no more than asked for.

#include "cli/claim_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sysproof {
namespace {

using Sets = std::vector<std::vector<std::int32_t>>;

TEST(ClaimSetCollector, KeepsTheRowsOfTheClaimsSizeWhereverThePiecesEnd) {
    const std::string rows = "size,n1,n2,n3\r\n3,1,4,7\r\n2,1,4\r\n3,12,19,41\r\n3,2,5,8\r\n";
    const Sets expected{{1, 4, 7}, {12, 19, 41}, {2, 5, 8}};
    for (std::size_t cut = 0; cut <= rows.size(); ++cut) {
        SCOPED_TRACE(cut);
        ClaimSetCollector collector(3, 10);
        collector.write(std::string_view(rows).substr(0, cut));
        collector.write(std::string_view(rows).substr(cut));
        EXPECT_EQ(collector.take(), expected);
    }
    ClaimSetCollector limited(3, 2);
    limited.write(rows);
    EXPECT_EQ(limited.take(), (Sets{{1, 4, 7}, {12, 19, 41}}));
}

TEST(ClaimSets, CountsTheSetsWhoseBestLineHoldsFewerThanTheClaim) {
    AnalysisPassResult pass;
    pass.bestHit = {0, 5, 7, 11};  // best line holds 1, 2 or 3 of the set's numbers
    struct Case {
        int hits;
        std::int64_t below;
    };
    for (const Case c : {Case{1, 0}, Case{2, 5}, Case{3, 12}, Case{4, 23}}) {
        EXPECT_EQ(setsBelow(pass, c.hits), c.below) << c.hits;
    }
}

}  // namespace
}  // namespace sysproof
