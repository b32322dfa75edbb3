/*
 * Writes one share's pass result as a JSON object in text and rebuilds such results from the list
 * the page collects. Writer and reader must name the same keys with the same types, so a field
 * added to one has to be added to the other.
 */
#include "web/page_shares.h"

#include <nlohmann/json.hpp>

namespace sysproof::web {

std::string shareText(const AnalysisPassResult& share) {
    nlohmann::json wins = nlohmann::json::array();
    for (const WinDistribution& level : share.wins) {
        wins.push_back({{"level", level.level}, {"lines", level.lines}});
    }
    return nlohmann::json{
        {"size", share.size},   {"subsets", share.subsets},       {"bestHit", share.bestHit},
        {"holes", share.holes}, {"firstHoles", share.firstHoles}, {"wins", wins}}
        .dump();
}

namespace {

// Each share is a JSON string that itself holds JSON, hence the second parse. A missing key or a
// wrong type throws, and sharesOfPasses catches it.
AnalysisPassResult shareOf(const nlohmann::json& text) {
    const nlohmann::json share = nlohmann::json::parse(text.get<std::string>());
    AnalysisPassResult result;
    result.size = share.at("size").get<int>();
    result.subsets = share.at("subsets").get<std::int64_t>();
    result.bestHit = share.at("bestHit").get<std::vector<std::int64_t>>();
    result.holes = share.at("holes").get<std::int64_t>();
    result.firstHoles = share.at("firstHoles").get<std::vector<std::vector<std::int32_t>>>();
    for (const nlohmann::json& level : share.at("wins")) {
        result.wins.push_back(WinDistribution{
            level.at("level").get<int>(),
            level.at("lines").get<std::vector<std::pair<std::int64_t, std::int64_t>>>()});
    }
    return result;
}

}  // namespace

// One unreadable share discards the whole answer, so a partial sum can't pass for a full one. A
// list such as [[a, b], [c]] gives two passes, of two shares and one.
std::optional<std::vector<std::vector<AnalysisPassResult>>> sharesOfPasses(
    const std::string& text) {
    try {
        std::vector<std::vector<AnalysisPassResult>> passes;
        for (const nlohmann::json& pass : nlohmann::json::parse(text)) {
            // The reference stays valid while its shares are added, because passes grows only on
            // the next turn of the loop.
            std::vector<AnalysisPassResult>& shares = passes.emplace_back();
            for (const nlohmann::json& share : pass) {
                shares.push_back(shareOf(share));
            }
        }
        return passes;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace sysproof::web
