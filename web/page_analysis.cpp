#include "web/page_analysis.h"

#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "core/any_game.h"
#include "core/growing_system_store.h"
#include "core/line_shape.h"
#include "core/silent_read_listener.h"
#include "platform/wasm/held_files.h"
#include "session/any_game_session.h"
#include "session/check_session.h"
#include "ui/headless/analyze_record.h"
#include "ui/headless/analyze_run.h"
#include "ui/headless/any_arguments.h"
#include "ui/headless/quick_fill.h"
#include "ui/read_messages.h"
#include "web/page_wheel.h"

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

PageAnalysis analyzeHeldFile(const std::string& game, const HeldFile& file,
                             const std::string& claim) {
    PageAnalysis answer;
    std::vector<std::string> args{"--game", game, "--analyze", file.name(), "--json"};
    if (!claim.empty()) {
        args.insert(args.end(), {"--claim", claim});
    }
    const AnyInvocation any = parseAnyArguments(args);
    if (any.invocation.kind != Invocation::Kind::Analyze) {
        answer.sentence = pageSentence(any.invocation.problem);
        return answer;
    }
    if (const std::string refusal = anyGameEngineRefusal(any.rules); !refusal.empty()) {
        answer.sentence = pageSentence(refusal);
        return answer;
    }
    AnalyzeOptions options = any.invocation.analyze;
    options.run.threads = 1;  // the page shares the work out among workers of its own

    const AnyGame anyGame(any.rules);
    const Game& rules = anyGame.game();
    if (options.claimDrawn > 0 && !detail::isPassSize(rules, options.claimDrawn)) {
        answer.sentence = "The question \"" + claim +
                          "\" cannot be judged: the analysis runs passes of " +
                          detail::passSizesText(rules) + " drawn numbers.";
        return answer;
    }

    AnyGameAnalysisStore store(anyGame);
    SilentReadListener listener;
    const CheckRecord read = store.read(file.name(), listener);
    answer.lineCount = read.lineCount;
    answer.skippedRecords = read.stats.skippedRecords();
    answer.readNote =
        readOutcomeMessage(file.name(), read.stats, read.highestNumber > 0, gameWords(rules));
    if (read.stats.failed()) {
        answer.sentence = readFailureSentence(file.name(), read.stats);
        return answer;
    }
    if (const std::string shortfall = store.storeShortfall(read); !shortfall.empty()) {
        answer.sentence = shortfall;
        return answer;
    }
    if (read.highestNumber == 0) {
        answer.sentence = answer.readNote.empty() ? noValidLineSentence() : answer.readNote;
        return answer;
    }

    AnalyzeRecord record = analyzeReadSystem(rules, options, store, read, nullptr);
    answer.json = analyzeJson(record);
    record.quickFills = quickFills(record, store.lines());
    answer.html = analyzeHtml(record);
    answer.claimAsked = record.claim.has_value();
    answer.claimHolds = record.claimHolds();
    return answer;
}

}  // namespace

PageAnalysis analyzeForPage(const std::string& game, const std::string& fileName, std::string bytes,
                            const std::string& claim) {
    try {
        const HeldFile file(fileName.empty() ? std::string("pasted wheel") : fileName,
                            std::move(bytes));
        return analyzeHeldFile(game, file, claim);
    } catch (const std::bad_alloc&) {
        PageAnalysis answer;
        answer.sentence =
            "The browser refused the memory this wheel needs; close other tabs, or try a "
            "smaller wheel.";
        return answer;
    }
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
