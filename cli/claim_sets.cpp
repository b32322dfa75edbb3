/*
 * Works out two things from an analysis: how many sets stay below a hit count, and which sets are
 * named in comma-separated rows that arrive in pieces of any length.
 */
#include "cli/claim_sets.h"

#include <charconv>

namespace sysproof {

std::int64_t setsBelow(const AnalysisPassResult& pass, int hits) {
    std::int64_t count = 0;
    // The first hits entries are added up: a bestHit of {0, 2, 5} with hits 2 gives 0 + 2 = 2. A
    // hits beyond the end sums everything, and 0 gives 0.
    for (std::size_t i = 0; i < pass.bestHit.size() && static_cast<int>(i) < hits; ++i) {
        count += pass.bestHit[i];
    }
    return count;
}

void ClaimSetCollector::write(std::string_view rows) {
    if (sets_.size() >= limit_) {
        return;
    }
    std::size_t start = 0;
    while (start < rows.size()) {
        const std::size_t end = rows.find('\n', start);
        if (end == std::string_view::npos) {
            // A row cut off at the end of a piece waits here until a later piece brings its
            // newline.
            partial_.append(rows.substr(start));
            return;
        }
        std::string_view line = rows.substr(start, end - start);
        start = end + 1;
        if (!partial_.empty()) {
            partial_.append(line);
            const std::string whole = std::move(partial_);
            // A moved-from string has no promised content, so it is cleared before the next row
            // uses it.
            partial_.clear();
            row(whole);
        } else {
            row(line);
        }
        if (sets_.size() >= limit_) {
            return;
        }
    }
}

void ClaimSetCollector::row(std::string_view text) {
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    std::vector<std::int32_t> fields;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        std::int32_t value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc()) {
            return;  // the header row, or anything else that is not a hole
        }
        fields.push_back(value);
        at = next < end && *next == ',' ? next + 1 : next;
        if (next < end && *next != ',') {
            return;
        }
    }
    // With drawn_ 3, "3,7,12,40" has 4 fields and stores 7, 12, 40; rows of another size are left
    // out.
    if (fields.size() == static_cast<std::size_t>(drawn_) + 1 && fields[0] == drawn_) {
        sets_.emplace_back(fields.begin() + 1, fields.end());
    }
}

}  // namespace sysproof
