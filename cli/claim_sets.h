#pragma once

// What breaks a failed claim "T if M": the sets of M of the wheel's numbers on which no
// line holds T of them. Their count comes from the pass's histogram; the sets themselves
// from the holes of the pass at level T, which the analysis hands on as rows, in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "verify/analysis/analysis_result.h"
#include "verify/hole_sink.h"

namespace sysproof {

struct ClaimBreakers {
    std::int64_t count = 0;
    std::vector<std::vector<std::int32_t>> first;  // lexicographic order, at most claimSetsListed
};

// How many of the sets each face names: the page, the JSON, the text report.
inline constexpr std::size_t claimSetsListed = 1000;
inline constexpr std::size_t claimSetsInJson = 100;
inline constexpr std::size_t claimSetsInText = 10;

// The sets of the pass whose best line holds fewer than hits numbers.
std::int64_t setsBelow(const AnalysisPassResult& pass, int hits);

// Keeps the first sets of size drawn from the holes rows ("j,n1,...,nj" each, CR LF),
// however the rows are cut into pieces, and ignores the rest.
class ClaimSetCollector final : public HoleSink {
  public:
    ClaimSetCollector(int drawn, std::size_t limit) : drawn_(drawn), limit_(limit) {}
    void write(std::string_view rows) override;
    std::vector<std::vector<std::int32_t>> take() { return std::move(sets_); }

  private:
    void row(std::string_view text);

    int drawn_;
    std::size_t limit_;
    std::string partial_;
    std::vector<std::vector<std::int32_t>> sets_;
};

}  // namespace sysproof
