#include "ui/headless/analyze_record.h"
#include "ui/headless/json_layout.h"

namespace sysproof {

std::string analyzeJson(const AnalyzeRecord& record) {
    Json passes = Json::array();
    for (const AnalysisPassResult& pass : record.passes) {
        Json wins = Json::array();
        for (const WinDistribution& level : pass.wins) {
            Json lines = Json::array();
            for (const auto& [n, subsets] : level.lines) {
                lines.push_back(Json::array({n, subsets}));
            }
            wins.push_back(Json{{"level", level.level}, {"lines", std::move(lines)}});
        }
        passes.push_back(Json{
            {"size", pass.size},
            {"subsets", pass.subsets},
            {"bestHit", pass.bestHit},
            {"guarantee", pass.guarantee()},
            {"holes", pass.holes},
            {"firstHoles", pass.firstHoles},
            {"wins", std::move(wins)},
        });
    }
    const Json object{
        {"game", record.game},
        {"file", record.file},
        {"lineCount", record.lineCount},
        {"highestNumber", record.highestNumber},
        {"skippedRecords", record.skippedRecords},
        {"allNumbers", record.allNumbers},
        {"numbers", record.numbers},
        {"numberCounts", record.numberCounts},
        {"holeLevel", record.holeLevel},
        {"passes", std::move(passes)},
    };
    return layeredJson(object);
}

}  // namespace sysproof
