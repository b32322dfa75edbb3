/*
 * Renders a finished analysis record as the readable text report, changing nothing in the record.
 * The entry point appends sections to one string in a fixed order: claim verdict, file facts and
 * warnings, odds, tiers, draw history, one block per pass, and last how often each number is used.
 * The section builders in the unnamed namespace each return their own text, with the wording of
 * shares, odds and holes coming from the figures helpers. A record without passes ends the report
 * after the warnings, and the later sections rely on that early return.
 */
#include <algorithm>
#include <string>

#include "cli/analyze_figures.h"
#include "cli/analyze_record.h"
#include "cli/draws_output.h"
#include "core/shown_name.h"

namespace sysproof {

namespace {

// Holes the report names per pass; the holes file and the page have more.
constexpr std::size_t reportedHoleCount = 10;

// Needs numbers and numberCounts to run in parallel, index by index, and at least one count,
// because the smallest and largest are dereferenced below. The caller gets here only after it has
// found passes in the record.
std::string spreadText(const AnalyzeRecord& record) {
    std::string text = "Numbers and the lines that hold them:\n";
    for (std::size_t i = 0; i < record.numbers.size(); ++i) {
        text += std::string("  ") + std::to_string(record.numbers[i]) + std::string(": ") +
                std::to_string(record.numberCounts[i]) + "\n";
    }
    // These iterators give only the two extreme values. The loop below compares each count with
    // them again, so that ties are all named: counts 4, 2, 2, 5 for numbers 1, 3, 7, 9 give "3,7
    // (2 lines)" as least used and "9 (5 lines)" as most used. When all counts are equal, both
    // lists name every number.
    const auto [least, most] =
        std::minmax_element(record.numberCounts.begin(), record.numberCounts.end());
    std::string leastUsed;
    std::string mostUsed;
    for (std::size_t i = 0; i < record.numbers.size(); ++i) {
        if (record.numberCounts[i] == *least) {
            leastUsed += leastUsed.empty() ? "" : ",";
            leastUsed += std::to_string(record.numbers[i]);
        }
        if (record.numberCounts[i] == *most) {
            mostUsed += mostUsed.empty() ? "" : ",";
            mostUsed += std::to_string(record.numbers[i]);
        }
    }
    text += std::string("  least used: ") + leastUsed + std::string(" (") +
            figures::counted(*least, "line", "lines") + ")\n";
    text += std::string("  most used:  ") + mostUsed + std::string(" (") +
            figures::counted(*most, "line", "lines") + ")\n";
    return text;
}

// Returns either the odds or one sentence saying which passes they need, never a mix. With a prize
// floor of 3 and a pick size of 6, the sentence asks for every size from 4 to 6.
std::string realDrawText(const AnalyzeRecord& record) {
    if (!record.oddsComplete) {
        return std::string("In a real draw: the odds need a pass of every size from ") +
               std::to_string(record.prizeFloor + 1) + " to " + std::to_string(record.pickSize) +
               " good numbers; give them all in --passes.\n";
    }
    const DrawOdds& odds = record.odds;
    std::string text = std::string("In a real draw (every one of the ") +
                       figures::grouped(odds.draws) + " draws of " +
                       std::to_string(record.pickSize) + " numbers out of " +
                       std::to_string(record.poolSize) + "):\n";
    text += std::string("  some prize (at least ") + std::to_string(record.prizeFloor) +
            " on one line): " + figures::oneIn(odds.prizeDraws, odds.draws) + " (" +
            figures::share(odds.prizeDraws, odds.draws, 2) + "), " +
            figures::draws(odds.prizeDraws) + "\n";
    for (const LevelOdds& level : odds.levels) {
        // The average divides winning lines by draws, so it can pass 1 when several lines win in
        // the same draw: 30 line wins over 20 draws show as 1.5. Zero draws give 0.0 instead of a
        // division by zero.
        text += std::string("  exactly ") + std::to_string(level.level) +
                " on one line: " + figures::oneIn(level.draws, odds.draws) + " (" +
                figures::share(level.draws, odds.draws, 2) + "), " + figures::draws(level.draws) +
                "; lines per draw on average: " +
                figures::mean(odds.draws > 0 ? static_cast<double>(level.lineWins) /
                                                   static_cast<double>(odds.draws)
                                             : 0.0,
                              3) +
                "\n";
    }
    return text;
}

// The tiers of a game with extras: the odds of each over every draw, then for each count
// of drawn numbers among the wheel's the tier one line surely reaches.
std::string tiersText(const AnalyzeRecord& record) {
    // Dereferenced without a test, so the caller must first check that the record has tiers.
    const TierAnalysis& tiers = *record.tiers;
    std::string text = std::string("Prize tiers in a real draw (every one of the ") +
                       figures::grouped(tiers.draws) + " draws of " + std::string(record.game) +
                       "; a draw counts in the best tier any line wins):\n";
    text += std::string("  some prize: ") + figures::oneIn(tiers.prizeDraws, tiers.draws) + " (" +
            figures::share(tiers.prizeDraws, tiers.draws, 2) + "), " +
            figures::draws(tiers.prizeDraws) + "\n";
    // tierLabels is read with the index of tierDraws, so both must keep the same best-first order
    // and the labels must be at least as many.
    for (std::size_t t = 0; t < tiers.tierDraws.size(); ++t) {
        text += "  " + record.tierLabels[t] + ": " +
                figures::oneIn(tiers.tierDraws[t], tiers.draws) + " (" +
                figures::share(tiers.tierDraws[t], tiers.draws, 2) + "), " +
                figures::draws(tiers.tierDraws[t]) + "\n";
    }
    text += "\nWhat one line surely wins:\n";
    for (const TierCell& cell : tiers.cells) {
        // Cells with fewer main numbers than tierFloor are left out, so a floor of 3 starts the
        // list at three main numbers drawn.
        if (cell.mainDrawn >= record.tierFloor) {
            text += "  " + figures::tierCellWhen(record, cell) + ": " +
                    figures::tierCellWins(record, cell) + "\n";
        }
    }
    return text;
}

// Here bestHit[i] is the number of sets whose best line holds exactly i of the drawn numbers.
// Every share in the block is taken of pass.subsets, so the percentages can be compared with each
// other.
std::string passText(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string j = std::to_string(pass.size);
    const auto subsets = static_cast<std::uint64_t>(pass.subsets);
    std::string text = j + std::string(" good numbers: ") +
                       figures::counted(pass.subsets, "set", "sets") + std::string(" of ") + j +
                       std::string(" of ") + figures::numbersPhrase(record) + "\n";
    text += std::string("  ") + figures::guaranteeSentence(record, pass) + "\n";
    text += "  ";
    // Starts at 1, as zero hits promise nothing. With sets of 6, seven entries in bestHit and a
    // guarantee of 3, the row reads PASSED for 1 to 3 and FAILED for 4 to 6.
    for (int t = 1; t < static_cast<int>(pass.bestHit.size()); ++t) {
        text += std::to_string(t) + std::string(" if ") + j +
                (t <= pass.guarantee() ? " PASSED" : " FAILED");
        text += t + 1 < static_cast<int>(pass.bestHit.size()) ? ", " : "\n";
    }
    text += "  best line holds exactly:";
    for (int i = 0; i < static_cast<int>(pass.bestHit.size()); ++i) {
        text += std::string(" ") + std::to_string(i) + std::string(": ") +
                figures::share(static_cast<std::uint64_t>(pass.bestHit[i]), subsets, 2);
    }
    text += "\n  best line holds at least:";
    // Unlike the row of exact hits, this one skips 0, since every set reaches at least zero.
    for (int i = 1; i < static_cast<int>(pass.bestHit.size()); ++i) {
        text += std::string(" ") + std::to_string(i) + std::string(": ") +
                figures::share(figures::reaching(pass, i), subsets, 2);
    }
    text += "\n";
    // The share tells in how many sets a line wins at this level, while the mean tells how many
    // such lines there are per set, so the two figures are not interchangeable.
    for (const WinDistribution& wins : pass.wins) {
        text += std::string("  win ") + std::to_string(wins.level) + " (exactly " +
                std::to_string(wins.level) + " on one line): at least one such line in " +
                figures::share(figures::withPrize(pass, wins), subsets, 2) + " of these draws, " +
                figures::mean(figures::meanPrizes(pass, wins), 3) + " on average\n";
    }
    text += std::string("  holes (best line below ") + std::to_string(record.holeLevel) +
            std::string("): ") + std::to_string(pass.holes);
    // Bounded by both the stored holes and the report's own limit, which keeps the indexing below
    // within firstHoles.
    const std::size_t named = std::min(pass.firstHoles.size(), reportedHoleCount);
    for (std::size_t h = 0; h < named; ++h) {
        text += h == 0 ? ", first: " : "; ";
        text += figures::holeText(pass.firstHoles[h]);
    }
    // The dots depend on the full count, not on how many holes were stored: 25 holes with 10 named
    // end in "; ...", while 3 holes all named end the line plainly.
    text += pass.holes > static_cast<std::int64_t>(named) ? "; ...\n" : "\n";
    return text;
}

}  // namespace

std::string analyzeReport(const AnalyzeRecord& record) {
    std::string text;
    // The verdict opens the report, but only when there are passes to judge the claim on.
    if (record.claim && !record.passes.empty()) {
        text += figures::claimVerdict(record) + "\n";
        const ClaimBreakers& breakers = record.claimBreakers;
        if (breakers.count > 0) {
            text += "Sets that break it: " + std::to_string(breakers.count) + " (no line holds " +
                    std::to_string(record.claim->hits) + " of their " +
                    std::to_string(record.claim->drawn) + " numbers)";
            const std::size_t named = std::min(breakers.first.size(), claimSetsInText);
            // The count printed above covers all breaking sets, while this list stops at
            // claimSetsInText or at the sets collected, whichever is fewer. The dots after it mark
            // any difference.
            for (std::size_t s = 0; s < named; ++s) {
                text += s == 0 ? ": " : "; ";
                text += figures::holeText(breakers.first[s]);
            }
            text += breakers.count > static_cast<std::int64_t>(named) ? "; ...\n" : "\n";
        }
    }
    text += std::string("Analysis of ") + shownName(record.file) + std::string(" (") +
            std::string(record.game) + ")\n";
    text += std::string("Lines: ") + std::to_string(record.lineCount) +
            std::string(", highest number: ") + std::to_string(record.highestNumber) +
            std::string(", skipped records: ") + std::to_string(record.skippedRecords) + "\n";
    if (!record.passes.empty()) {
        text += figures::summaryLine(record) + "\n";
    }
    // Kept ahead of the early return, so that a file without a single valid line still shows why
    // its records were not read.
    for (const std::string& warning : figures::readWarnings(record)) {
        text += std::string("warning: ") + warning + "\n";
    }
    // Must stay before the sections below: the number spread dereferences the extremes of the
    // counts, which do not exist when there are none.
    if (record.passes.empty()) {
        text += "The file holds no valid line: nothing to analyze.\n";
        return text;
    }
    text += std::string("\n") + realDrawText(record) + "\n";
    if (record.tiers) {
        text += tiersText(record) + "\n";
    }
    if (record.draws) {
        text += drawsReport(*record.draws) + "\n";
    }
    for (const AnalysisPassResult& pass : record.passes) {
        text += passText(record, pass) + "\n";
    }
    text += spreadText(record);
    return text;
}

}  // namespace sysproof
