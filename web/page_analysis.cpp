#include "web/page_analysis.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/analyze_record.h"
#include "cli/analyze_run.h"
#include "cli/any_arguments.h"
#include "cli/draws_run.h"
#include "cli/quick_fill.h"
#include "core/any_game.h"
#include "core/binomial.h"
#include "core/growing_system_store.h"
#include "core/line_shape.h"
#include "core/silent_read_listener.h"
#include "platform/wasm/held_files.h"
#include "session/any_game_session.h"
#include "session/check_session.h"
#include "ui/read_messages.h"
#include "verify/analysis/hole_rows.h"
#include "verify/fast_engine_costs.h"
#include "web/page_fields.h"
#include "web/page_shares.h"

namespace sysproof::web {

namespace {

// The file is held for the reader while it reads, and let go of however the read ends.
class HeldFile {
  public:
    HeldFile(std::string name, std::string bytes) : name_(std::move(name)) {
        platform::holdFile(name_, std::move(bytes));
    }
    ~HeldFile() { platform::releaseFile(name_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

std::string shownFileName(const AnalysisRequest& request) {
    return request.fileName.empty() ? std::string("pasted wheel") : request.fileName;
}

// A wheel read for the page's analysis, as `sysproof-any --analyze` reads it, with the
// options of the request. A worker answers several requests of one analysis (a share of
// each pass), so the last wheel read is kept and read again only for another request.
struct ReadWheel {
    AnalysisRequest request;
    PageAnalysis counts;  // the sentence when nothing can be analysed, and the read's counts
    AnalyzeOptions options;
    std::unique_ptr<AnyGame> game;
    std::unique_ptr<AnyGameAnalysisStore> store;
    CheckRecord read;
    // With the draws already seen: the history read, and what its read skipped.
    std::optional<DrawHistory> history;
    DrawReadStats historyStats;

    bool analysable() const { return counts.sentence.empty(); }
    const Game& rules() const { return game->game(); }
};

void readInto(ReadWheel& wheel) {
    const AnalysisRequest& request = wheel.request;
    PageAnalysis& counts = wheel.counts;
    // The page's own fields first, in its own words.
    const std::variant<GameShape, std::string> shape = gameField(request.game);
    if (const std::string* problem = std::get_if<std::string>(&shape)) {
        counts.sentence = *problem;
        return;
    }
    counts.sentence = questionFieldProblem(request.claim, std::get<GameShape>(shape).pickSize);
    if (!counts.sentence.empty()) {
        return;
    }
    const HeldFile file(shownFileName(request), request.bytes);
    std::optional<HeldFile> draws;
    std::vector<std::string> args{"--game", request.game, "--analyze", file.name(), "--json"};
    if (!request.claim.empty()) {
        args.insert(args.end(), {"--claim", request.claim});
    }
    if (!request.drawsName.empty()) {
        // Held apart from the wheel even where the two files share a name.
        draws.emplace(
            request.drawsName == file.name() ? "draws of " + request.drawsName : request.drawsName,
            request.draws);
        args.insert(args.end(), {"--draws", draws->name()});
    }
    const AnyInvocation any = parseAnyArguments(args);
    if (any.invocation.kind != Invocation::Kind::Analyze) {
        counts.sentence = asSentence(any.invocation.problem);
        return;
    }
    if (const std::string refusal = anyGameEngineRefusal(any.rules); !refusal.empty()) {
        counts.sentence = asSentence(refusal);
        return;
    }
    wheel.options = any.invocation.analyze;
    wheel.options.run.threads = 1;  // the page shares the work out among workers of its own

    wheel.game = std::make_unique<AnyGame>(any.rules);
    const Game& rules = wheel.rules();
    if (wheel.options.claimDrawn > 0 && !detail::isPassSize(rules, wheel.options.claimDrawn)) {
        counts.sentence = "The question \"" + request.claim +
                          "\" cannot be judged: the analysis runs passes of " +
                          detail::passSizesText(rules) + " drawn numbers.";
        return;
    }

    wheel.store = std::make_unique<AnyGameAnalysisStore>(*wheel.game);
    SilentReadListener listener;
    wheel.read = wheel.store->read(file.name(), listener);
    const CheckRecord& read = wheel.read;
    counts.lineCount = read.lineCount;
    counts.skippedRecords = read.stats.skippedRecords();
    counts.readNote =
        readOutcomeMessage(file.name(), read.stats, read.highestNumber > 0, gameWords(rules));
    if (read.stats.failed()) {
        counts.sentence = readFailureSentence(file.name(), read.stats);
    } else if (const std::string shortfall = wheel.store->storeShortfall(read);
               !shortfall.empty()) {
        counts.sentence = shortfall;
    } else if (read.highestNumber == 0) {
        counts.sentence = counts.readNote.empty() ? noValidLineSentence() : counts.readNote;
    } else if (draws) {
        wheel.history.emplace(gameDrawsOf(rules).shape);
        if (const std::optional<DrawsProblem> problem =
                readDraws(rules, draws->name(), *wheel.history, wheel.historyStats)) {
            counts.sentence = asSentence(problem->sentence);
            wheel.history.reset();
        }
    }
}

bool sameRequest(const AnalysisRequest& a, const AnalysisRequest& b) {
    return a.game == b.game && a.fileName == b.fileName && a.claim == b.claim &&
           a.bytes == b.bytes && a.drawsName == b.drawsName && a.draws == b.draws;
}

std::unique_ptr<ReadWheel> lastWheel;

const ReadWheel& wheelOf(const AnalysisRequest& request) {
    if (lastWheel == nullptr || !sameRequest(lastWheel->request, request)) {
        lastWheel.reset();  // its memory first
        auto wheel = std::make_unique<ReadWheel>();
        wheel->request = request;
        readInto(*wheel);
        lastWheel = std::move(wheel);
    }
    return *lastWheel;
}

std::string refusedMemorySentence() {
    return "The browser refused the memory this wheel needs; close other tabs, or try a "
           "smaller wheel.";
}

// Runs answer(wheel) over the request's wheel read, or says why it cannot.
template <class Answer, class Run>
Answer overWheel(const AnalysisRequest& request, Run&& run) {
    try {
        const ReadWheel& wheel = wheelOf(request);
        if (!wheel.analysable()) {
            Answer answer;
            answer.sentence = wheel.counts.sentence;
            if constexpr (std::is_same_v<Answer, PageAnalysis>) {
                answer = wheel.counts;
            }
            return answer;
        }
        return run(wheel);
    } catch (const std::bad_alloc&) {
        lastWheel.reset();
        Answer answer;
        answer.sentence = refusedMemorySentence();
        return answer;
    }
}

PageAnalysis renderedAnalysis(const ReadWheel& wheel, const AnalysisShare& share) {
    PageAnalysis answer = wheel.counts;
    AnalyzeRecord record = analyzeReadSystem(wheel.rules(), wheel.options, *wheel.store, wheel.read,
                                             nullptr, nullptr, nullptr, share);
    if (wheel.history) {
        const GameDraws draws = gameDrawsOf(wheel.rules());
        record.draws = judgeDraws(wheel.request.drawsName, *wheel.history, wheel.historyStats,
                                  wheelLinesOf(draws, wheel.store->lines()), draws.tiers);
    }
    answer.json = analyzeJson(record);
    record.quickFills = quickFills(record, wheel.store->lines());
    answer.html = analyzeHtml(record);
    answer.claimAsked = record.claim.has_value();
    answer.claimHolds = record.claimHolds();
    if (!record.passes.empty()) {
        const AnalysisPassResult& first = record.passes.front();
        answer.claimOffered = std::to_string(first.guarantee()) + "/" + std::to_string(first.size);
    }
    return answer;
}

// The rows of a share's holes, until they pass the bytes the page can hold.
class HeldHoleRows final : public HoleSink {
  public:
    explicit HeldHoleRows(std::size_t limit) : limit_(limit) {}
    void write(std::string_view rows) override {
        if (cut_) {
            return;
        }
        if (rows_.size() + rows.size() > limit_) {
            cut_ = true;
            std::string().swap(rows_);
            return;
        }
        rows_.append(rows);
    }
    bool cut() const { return cut_; }
    std::string take() { return std::move(rows_); }

  private:
    std::size_t limit_;
    bool cut_ = false;
    std::string rows_;
};

}  // namespace

PageAnalysis analyzeForPage(const AnalysisRequest& request) {
    return overWheel<PageAnalysis>(
        request, [](const ReadWheel& wheel) { return renderedAnalysis(wheel, AnalysisShare{}); });
}

int worthwhileShares(int pickSize, int j, std::int32_t lineCount, std::int32_t numbers) {
    // Past this, a share costs more in requests and sums than it saves.
    constexpr int mostShares = 1024;
    // The costs are the native engines'. In WebAssembly the walk is slower against the
    // tables than they say, by 2.4 to 10 times on the benchmark wheels (6of60-20000,
    // 6of60-1000000, 7of39-2000000), so the walk weighs 10 times here: a pass is cut
    // into at most as many shares as its walk takes longer than its tables.
    constexpr double walkWeight = 10;
    if (pickSize < anyGameFewestPicks || j < 2 || j > pickSize) {
        return 1;
    }
    const PassCosts& costs = runTimePassCosts(pickSize, j);
    const double tables =
        static_cast<double>(lineCount) * (costs.lineSerialSeconds + costs.lineSharedSeconds);
    const double walk =
        walkWeight * static_cast<double>(binomial(numbers, j)) * costs.subsetSeconds;
    if (walk >= mostShares * tables) {
        return mostShares;
    }
    return std::max(1, static_cast<int>(walk / tables));
}

PagePlan planForPage(const AnalysisRequest& request) {
    return overWheel<PagePlan>(request, [](const ReadWheel& wheel) {
        PagePlan plan;
        const Game& rules = wheel.rules();
        // The odds' own passes too, after those shown: the sum needs every one.
        plan.passSizes = analysisPassSizes(rules);
        // The analysis walks the numbers up to the highest the wheel holds, or the pool.
        const std::int32_t numbers =
            wheel.options.allNumbers ? rules.poolSize : wheel.read.highestNumber;
        for (const int j : plan.passSizes) {
            plan.passShares.push_back(
                worthwhileShares(rules.pickSize, j, wheel.read.lineCount, numbers));
        }
        plan.holeHeader = holeHeaderRow(plan.passSizes.empty() ? 0 : plan.passSizes[0]);
        return plan;
    });
}

PageShare shareForPage(const AnalysisRequest& request, int pass, int part, int parts,
                       std::size_t holeBytes) {
    return overWheel<PageShare>(request, [&](const ReadWheel& wheel) {
        PageShare answer;
        const std::size_t shown = wheel.rules().passSizes.size();
        const std::size_t passCount = analysisPassSizes(wheel.rules()).size();
        if (pass < 0 || pass >= static_cast<int>(passCount) || part < 0 || part >= parts) {
            answer.sentence = "The page asked for a share of the analysis that it does not have.";
            return answer;
        }
        HeldHoleRows holes(holeBytes);
        EngineOptions engine{wheel.options.run.engine, 1, nullptr};
        engine.holeLevel =
            wheel.options.holesBelow > 0 ? wheel.options.holesBelow : wheel.rules().prizeFloor;
        engine.holes = holeBytes > 0 ? &holes : nullptr;  // rows cost time: only when asked
        engine.literalWhenRefused = parts <= 1;
        engine.share = AnalysisShare{pass, part, parts, nullptr};
        const GameAnalysis analysis = wheel.store->analyze(wheel.options.allNumbers, engine);
        const auto index = static_cast<std::size_t>(pass);
        answer.result = shareText(index < shown ? analysis.passes.at(index)
                                                : analysis.oddsPasses.at(index - shown));
        answer.holesCut = holes.cut();
        answer.holeRows = holes.take();
        return answer;
    });
}

PageAnalysis mergeForPage(const AnalysisRequest& request, const std::string& shares) {
    return overWheel<PageAnalysis>(request, [&](const ReadWheel& wheel) {
        const std::optional<std::vector<std::vector<AnalysisPassResult>>> sums =
            sharesOfPasses(shares);
        if (!sums || sums->size() != analysisPassSizes(wheel.rules()).size()) {
            PageAnalysis answer = wheel.counts;
            answer.sentence = "The page's workers handed back no complete analysis; analyse again.";
            return answer;
        }
        AnalysisShare share;
        share.sums = &*sums;
        return renderedAnalysis(wheel, share);
    });
}

GameGuess guessGame(std::string bytes) {
    const HeldFile file("wheel to guess", std::move(bytes));
    // Read as a game of the longest lines and the largest pool, only the lines' shape
    // and their highest number are wanted.
    GameGuess guess;
    SilentReadListener listener;
    {
        GrowingSystemStore widest(anyGameMostPicks, anyGameLargestPool, 0);
        const CheckRecord read = readSystemRecord(file.name(), file.name(), widest, listener);
        const LikelyShape shape = likelyShape(read.stats.shape, 0);
        if (shape.kind != LikelyShape::Kind::otherPickSize || shape.numbers > anyGameMostPicks) {
            return guess;
        }
        guess.pickSize = shape.numbers;
    }
    GrowingSystemStore store(guess.pickSize, anyGameLargestPool);
    readSystemRecord(file.name(), file.name(), store, listener);
    guess.highestNumber = store.highestNumber();
    return guess;
}

}  // namespace sysproof::web
