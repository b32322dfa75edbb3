#pragma once

// The page's analysis: the wheel as bytes the player gave, the game as "K/N" (or
// "K/N+B", "K/N+B/M"), the claim as "T/M" and the draws already seen, read and analysed
// exactly as `sysproof-any --game K/N --analyze FILE --json --claim T/M --draws HISTORY`
// does, and rendered by the same JSON and page renderers. One
// thread: the page runs this in workers of its own, whole (analyzeForPage) or shared
// out among them: the plan, each pass cut into shares walked by the workers side by
// side, and the sum of the shares rendered (planForPage, shareForPage, mergeForPage).

#include <cstdint>
#include <string>
#include <vector>

namespace sysproof::web {

// What the player asked: the same for every request of one analysis.
struct AnalysisRequest {
    std::string game;  // "K/N"
    std::string fileName;
    std::string bytes;
    std::string claim;  // "T/M", or ""
    // The draws already seen, as `--draws HISTORY` reads them: the file's name ("" for
    // none) and its bytes.
    std::string drawsName;
    std::string draws;
};

struct PageAnalysis {
    // One plain sentence when nothing could be analysed (a game out of the limits, a
    // claim that cannot be judged, a file that holds no valid line, memory refused);
    // "" when json and html hold the analysis.
    std::string sentence;
    std::string json;  // the object of --analyze --json
    std::string html;  // the page of --report
    std::int32_t lineCount = 0;
    std::int64_t skippedRecords = 0;
    // What the read found beyond the counts: records off their lines, a file that looks
    // like another game's; "" when every line fitted.
    std::string readNote;
    bool claimAsked = false;
    bool claimHolds = false;
    // "T/M" of the first pass, what the wheel surely does, offered as the question to ask;
    // "" without a pass.
    std::string claimOffered;
};

PageAnalysis analyzeForPage(const AnalysisRequest& request);

// The passes a shared analysis walks, or why there is nothing to walk.
struct PagePlan {
    std::string sentence;        // "" when the wheel can be analysed
    std::vector<int> passSizes;  // in run order
    // The most shares each pass is worth cutting into (at least 1): every share builds
    // the pass's count tables again from every line, so a wheel of many lines over few
    // numbers is walked in few shares, or whole by one worker.
    std::vector<int> passShares;
    std::string holeHeader;  // the holes file's first row
};

// The most shares a pass of j numbers over `numbers` numbers of a pickSize game is
// worth, with lineCount lines, by the engines' measured costs of the tables and of the
// walk (verify/fast_engine_costs.h).
int worthwhileShares(int pickSize, int j, std::int32_t lineCount, std::int32_t numbers);

PagePlan planForPage(const AnalysisRequest& request);

// Share `part` of `parts` of pass `pass` (its index in run order): its result as text
// (web/page_shares.h), and the rows of its holes as the holes file has them, unless
// they passed holeBytes (holesCut: the page then lists none of them); holeBytes 0: no
// rows are made.
struct PageShare {
    std::string sentence;
    std::string result;
    std::string holeRows;
    bool holesCut = false;
};

PageShare shareForPage(const AnalysisRequest& request, int pass, int part, int parts,
                       std::size_t holeBytes);

// The analysis whose passes are the sums of the shares (a JSON list per pass of the
// shares' texts, in order), rendered as analyzeForPage renders it.
PageAnalysis mergeForPage(const AnalysisRequest& request, const std::string& shares);

// What a file's lines say of its game: the numbers on most lines after the combination
// number (0 when no pick size stands out) and the highest number they use.
struct GameGuess {
    int pickSize = 0;
    std::int32_t highestNumber = 0;
};

GameGuess guessGame(std::string bytes);

}  // namespace sysproof::web
