#pragma once

// The store an analysis reads into and the engine it runs, whichever game it is for: a
// built-in game's compiled store and analysis, or a run-time game's growing store and
// the engine that serves its rules. The analysis's faces (JSON, report, page) see only
// this and the game as a run-time value.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/prize_tiers.h"
#include "core/read_listener.h"
#include "core/read_mode.h"
#include "core/system_store.h"
#include "session/check_record.h"
#include "session/check_session.h"
#include "session/system_file.h"
#include "verify/analysis/analysis.h"
#include "verify/analysis/analysis_result.h"
#include "verify/analysis/draw_odds.h"
#include "verify/engine_options.h"
#include "verify/tier_analysis.h"

namespace sysproof {

// What an analysis found, with the numbers as a run-time list.
struct GameAnalysis {
    std::vector<std::int32_t> numbers;       // ascending, those the analysis ran over
    std::vector<std::int64_t> numberCounts;  // lines holding each, same order
    std::vector<AnalysisPassResult> passes;  // run order; empty without a valid line
    // The passes the odds needed besides those asked for, largest first: shown nowhere.
    std::vector<AnalysisPassResult> oddsPasses;
    DrawOdds odds;
    bool oddsComplete = true;  // false: the floor's count found no memory
    // A game with a bonus, a second pool or tiers of its own: its tiers, best first, and
    // what every draw of the game wins in them.
    std::vector<PrizeTier> tierList;
    std::optional<TierAnalysis> tiers;
};

class AnalysisStore {
  public:
    virtual ~AnalysisStore() = default;
    // Reads path into the store, emptied first: the counts, without an estimate.
    virtual CheckRecord read(const std::string& path, ReadListener& listener) = 0;
    // Every pass of the game over lines held elsewhere (a wheel being made), of numbers
    // from 1 to highest.
    virtual GameAnalysis analyzeLines(const LinesView& lines, std::int32_t highest, bool allNumbers,
                                      const EngineOptions& options) const = 0;
    virtual LinesView lines() const = 0;
    virtual std::int32_t highestNumber() const = 0;
    // Why the system read cannot be analysed although it was read; "" when it can.
    virtual std::string storeShortfall(const CheckRecord&) const { return ""; }
    // Every pass of the game over the stored lines; the holes go to options.holes.
    virtual GameAnalysis analyze(bool allNumbers, const EngineOptions& options) const = 0;

    // How the next reads take the file: by lines unless a command line asks for the
    // stream of fields.
    void setReadMode(ReadMode mode) { readMode_ = mode; }
    // When the next reads give up (ReadStats::outOfTime); none: they read to the end.
    void setReadDeadline(ReadDeadline deadline) { readDeadline_ = deadline; }

  protected:
    ReadMode readMode_ = ReadMode::byLines;
    ReadDeadline readDeadline_;
};

template <class P>
GameAnalysis gameAnalysisOf(SystemAnalysis<P> analysis) {
    return GameAnalysis{std::move(analysis.numbers.numbers),
                        std::move(analysis.numbers.counts),
                        std::move(analysis.passes),
                        {},
                        analysis.odds,
                        true,
                        {},
                        {}};
}

// A built-in game's store, which the caller reserved and which outlives this.
template <class P>
class BuiltInAnalysisStore final : public AnalysisStore {
  public:
    explicit BuiltInAnalysisStore(SystemStore<P>& store) : store_(store) {}
    GameAnalysis analyzeLines(const LinesView& lines, std::int32_t highest, bool allNumbers,
                              const EngineOptions& options) const override {
        return gameAnalysisOf(analyzeSystem<P>(lines, highest, allNumbers, options));
    }

    CheckRecord read(const std::string& path, ReadListener& listener) override {
        return readSystemRecord(path, path, store_, listener, readMode_, readDeadline_);
    }
    LinesView lines() const override { return store_.lines(); }
    std::int32_t highestNumber() const override { return store_.highestNumber(); }
    GameAnalysis analyze(bool allNumbers, const EngineOptions& options) const override {
        return gameAnalysisOf(
            analyzeSystem<P>(store_.lines(), store_.highestNumber(), allNumbers, options));
    }

  private:
    SystemStore<P>& store_;
};

}  // namespace sysproof
