#pragma once

// The check session of a game chosen at run time (`sysproof-any --game K/N`): the file
// read by the built-in games' rules into a store that grows with it, the estimate, and
// the passes the rules ask for, each by the engine the options choose. It renders into
// the same CheckRecord as a built-in game's session.

#include <cstdint>
#include <memory>
#include <string>

#include "core/any_game.h"
#include "core/growing_system_store.h"
#include "core/read_listener.h"
#include "core/shown_name.h"
#include "platform/process_port.h"
#include "session/check_record.h"
#include "session/check_session.h"
#include "session/game_store.h"
#include "session/system_analysis.h"
#include "verify/engine_options.h"
#include "verify/pass_results.h"
#include "verify/work_estimate.h"

namespace sysproof {

// The engine's side of a run-time game, in session/any_game_engine.cpp.
//
// The checks of each pass as the built-in games count them; the seconds of the literal
// engine at the 6/60 game's fixed rates, or of the fast engine from its cost model.
WorkEstimate estimateAnyGame(const AnyGameChoice& rules, std::int32_t lineCount,
                             std::int32_t highestNumber, const EngineOptions& engine);
void resetAnyGameResults(const AnyGameChoice& rules, PassResults& results);
// One pass of size j (one of rules.passSizes) over lines of 1..highest, as
// runCoveragePass does for a built-in game.
void runAnyGamePass(const AnyGameChoice& rules, int j, const LinesView& lines, std::int32_t highest,
                    PassResults& results, const EngineOptions& engine);
// Every pass of the rules over the stored lines, as analyzeSystem does for a built-in
// game.
GameAnalysis analyzeAnyGame(const AnyGameChoice& rules, const LinesView& lines,
                            std::int32_t highest, bool allNumbers, const EngineOptions& options);
// Empty when the engines can check these rules, else one sentence naming the limits.
std::string anyGameEngineRefusal(const AnyGameChoice& rules);

// Why a run-time game's store could not hold the file just read; "" when it could.
inline std::string growingStoreShortfall(const GrowingSystemStore& store, const CheckRecord& read) {
    if (store.outOfMemory()) {
        return "the memory for the lines of " + shownName(read.file) + " cannot be had; " +
               std::to_string(store.lineCount()) + " of its lines were read into it.";
    }
    if (read.stats.validRecords > store.capacity()) {
        return shownName(read.file) + " holds " + std::to_string(read.stats.validRecords) +
               " valid lines, more than the " + std::to_string(store.capacity()) + " that " +
               std::string(AnyGame::programName) + " can hold.";
    }
    return "";
}

// A store for the rules' lines: the main numbers, then a second pool's extras.
inline GrowingSystemStore storeFor(const AnyGameChoice& rules, std::int32_t capacity) {
    if (rules.secondPool > 0) {
        return GrowingSystemStore(rules.pickSize, rules.poolSize, rules.extraCount,
                                  rules.secondPool, capacity);
    }
    return GrowingSystemStore(rules.pickSize, rules.poolSize, capacity);
}

class AnyGameSession final : public CheckSession {
  public:
    // game outlives the session. capacity: the most lines the store holds.
    AnyGameSession(const AnyGame& game, ProcessPort& process, const EngineOptions& engine,
                   std::int32_t capacity = growingStoreLineLimit)
        : game_(game),
          store_(storeFor(game.rules(), capacity)),
          process_(process),
          engine_(engine) {}

    const Game& game() const override { return game_.game(); }

    void clear() override {
        store_.reset();
        record_ = CheckRecord{};
    }

    const CheckRecord& read(const std::string& path, std::string shownPath,
                            ReadListener& listener) override {
        record_ = readSystemRecord(path, std::move(shownPath), store_, listener, readMode_);
        if (record_.hasSystem()) {
            record_.estimate =
                estimateAnyGame(game_.rules(), record_.lineCount, record_.highestNumber, engine_);
        }
        return record_;
    }

    const CheckRecord& runPasses(PassListener* listener) override {
        const AnyGameChoice& rules = game_.rules();
        if (!storeShortfall().empty()) {
            return record_;
        }
        record_.passes = runTimedPasses(
            rules.passSizes, rules.pickSize, store_.highestNumber(), process_, listener,
            [&rules](PassResults& results) { resetAnyGameResults(rules, results); },
            [&](int subsetSize, PassResults& results) {
                runAnyGamePass(rules, subsetSize, store_.lines(), store_.highestNumber(), results,
                               engine_);
            });
        return record_;
    }

    const CheckRecord& record() const override { return record_; }
    bool storeEmpty() const override {
        return store_.lineCount() == 0 && store_.highestNumber() == 0;
    }
    bool storeHoldsSystem() const override { return store_.highestNumber() > 0; }

    std::string storeShortfall() const override { return growingStoreShortfall(store_, record_); }

    const GrowingSystemStore& store() const { return store_; }

  private:
    const AnyGame& game_;
    GrowingSystemStore store_;
    ProcessPort& process_;
    EngineOptions engine_;
    CheckRecord record_;
};

// The analysis of a run-time game over a store of its own.
class AnyGameAnalysisStore final : public AnalysisStore {
  public:
    explicit AnyGameAnalysisStore(const AnyGame& game,
                                  std::int32_t capacity = growingStoreLineLimit)
        : rules_(game.rules()), store_(storeFor(rules_, capacity)) {}
    GameAnalysis analyzeLines(const LinesView& lines, std::int32_t highest, bool allNumbers,
                              const EngineOptions& options) const override {
        return withTiers(analyzeAnyGame(rules_, lines, highest, allNumbers, options), lines,
                         options);
    }

    CheckRecord read(const std::string& path, ReadListener& listener) override {
        return readSystemRecord(path, path, store_, listener, readMode_, readDeadline_);
    }
    LinesView lines() const override { return store_.lines(); }
    std::int32_t highestNumber() const override { return store_.highestNumber(); }
    std::string storeShortfall(const CheckRecord& read) const override {
        return growingStoreShortfall(store_, read);
    }
    GameAnalysis analyze(bool allNumbers, const EngineOptions& options) const override {
        return withTiers(
            analyzeAnyGame(rules_, store_.lines(), store_.highestNumber(), allNumbers, options),
            store_.lines(), options);
    }

  private:
    // The prize tiers over every draw, for a game with extras or tiers of its own.
    GameAnalysis withTiers(GameAnalysis analysis, const LinesView& lines,
                           const EngineOptions& options) const {
        if (rules_.hasTiers() && !analysis.passes.empty()) {
            analysis.tierList = prizeTiersOf(rules_);
            analysis.tiers =
                analyzeTiers(rules_.shape(), analysis.tierList, lines, options.threads);
        }
        return analysis;
    }

    const AnyGameChoice& rules_;
    GrowingSystemStore store_;
};

// A run-time game's place for its systems: the check and the analysis each grow a store
// of their own with the file they read, so nothing is taken before a line is.
class AnyGameStore final : public GameStore {
  public:
    // game outlives the store. capacity: the most lines a read holds.
    explicit AnyGameStore(const AnyGame& game, std::int32_t capacity = growingStoreLineLimit)
        : game_(game), capacity_(capacity), analysis_(game, capacity) {}

    const Game& game() const override { return game_.game(); }
    std::unique_ptr<CheckSession> openSession(ProcessPort& process,
                                              const EngineOptions& engine) override {
        return std::make_unique<AnyGameSession>(game_, process, engine, capacity_);
    }
    AnalysisStore& analysisStore() override { return analysis_; }

  private:
    const AnyGame& game_;
    std::int32_t capacity_;
    AnyGameAnalysisStore analysis_;
};

}  // namespace sysproof
