#pragma once

// The page's analysis: the wheel as bytes the player gave, the game as "K/N" and the
// claim as "T/M", read and analysed exactly as `sysproof-any --game K/N --analyze FILE
// --json --claim T/M` does, and rendered by the same JSON and page renderers. One
// thread: the page runs this in a worker of its own.

#include <cstdint>
#include <string>

namespace sysproof::web {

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
};

PageAnalysis analyzeForPage(const std::string& game, const std::string& fileName, std::string bytes,
                            const std::string& claim);

// What a file's lines say of its game: the numbers on most lines after the combination
// number (0 when no pick size stands out) and the highest number they use.
struct GameGuess {
    int pickSize = 0;
    std::int32_t highestNumber = 0;
};

GameGuess guessGame(std::string bytes);

}  // namespace sysproof::web
