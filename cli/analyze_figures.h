#pragma once

// The figures the report and the web page both show, derived from an analysis in one
// place so the two never disagree. A share is never shown as all or nothing unless it
// is exactly that.

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/analyze_record.h"
#include "core/float_chars.h"

namespace sysproof::figures {

// The fixed-point text of a value, free of the locale.
inline std::string fixed(double value, int digits) {
    char text[64];
    const auto result =
        floatChars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(text, result.ptr);
}

// "15,380,937".
inline std::string grouped(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

// "1 line", "8 lines".
inline std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "1 draw", "1,038,707 draws".
inline std::string draws(std::uint64_t count) {
    return grouped(count) + (count == 1 ? " draw" : " draws");
}

// part of whole as a percentage with `digits` decimals: "100.00%" and "0.00%" only when
// exact, ">99.99%" and "<0.01%" where rounding would hide the rest.
inline std::string share(std::uint64_t part, std::uint64_t whole, int digits) {
    if (whole == 0 || part == 0) {
        return fixed(0.0, digits) + "%";
    }
    if (part == whole) {
        return fixed(100.0, digits) + "%";
    }
    double step = 1.0;
    for (int d = 0; d < digits; ++d) {
        step /= 10.0;
    }
    const double percent = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    if (percent < step / 2) {
        return std::string("<") + fixed(step, digits) + "%";
    }
    if (percent >= 100.0 - step / 2) {
        return std::string(">") + fixed(100.0 - step, digits) + "%";
    }
    return fixed(percent, digits) + "%";
}

// The percentage itself, for the height of a bar.
inline double percentOf(std::uint64_t part, std::uint64_t whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// "1 in 16.5 draws", "1 in 1,922,617 draws", "every draw", "no draw".
inline std::string oneIn(std::uint64_t hits, std::uint64_t draws) {
    if (hits == 0) {
        return "no draw";
    }
    if (hits == draws) {
        return "every draw";
    }
    const double ratio = static_cast<double>(draws) / static_cast<double>(hits);
    if (ratio < 100) {
        return std::string("1 in ") + fixed(ratio, 1) + " draws";
    }
    return std::string("1 in ") + grouped(static_cast<std::uint64_t>(ratio + 0.5)) + " draws";
}

// A mean that is not zero is never shown as zero.
inline std::string mean(double value, int digits) {
    const std::string text = fixed(value, digits);
    if (value > 0 && text == fixed(0.0, digits)) {
        double step = 1.0;
        for (int d = 0; d < digits; ++d) {
            step /= 10.0;
        }
        return std::string("<") + fixed(step, digits);
    }
    return text;
}

inline std::uint64_t reaching(const AnalysisPassResult& pass, int level) {
    std::int64_t count = 0;
    for (std::size_t i = static_cast<std::size_t>(level); i < pass.bestHit.size(); ++i) {
        count += pass.bestHit[i];
    }
    return static_cast<std::uint64_t>(count);
}

// Subsets for which at least one line holds exactly the level.
inline std::uint64_t withPrize(const AnalysisPassResult& pass, const WinDistribution& wins) {
    std::int64_t none = 0;
    for (const auto& [n, subsets] : wins.lines) {
        none += n == 0 ? subsets : 0;
    }
    return static_cast<std::uint64_t>(pass.subsets - none);
}

// Mean number of lines holding exactly the level, over the subsets.
inline double meanPrizes(const AnalysisPassResult& pass, const WinDistribution& wins) {
    double total = 0;
    for (const auto& [n, subsets] : wins.lines) {
        total += static_cast<double>(n) * static_cast<double>(subsets);
    }
    return pass.subsets > 0 ? total / static_cast<double>(pass.subsets) : 0.0;
}

// "your 14 numbers" or "the numbers 1 to 39".
inline std::string numbersPhrase(const AnalyzeRecord& record) {
    if (record.allNumbers) {
        return std::string("the numbers 1 to ") + std::to_string(record.highestNumber);
    }
    return std::string("your ") + std::to_string(record.numbers.size()) + " numbers";
}

// "when all 7 drawn numbers are among your 14" / "... among the numbers 1 to 39", or
// for a pass smaller than a draw "when exactly 6 of the 7 drawn numbers are among your 14".
inline std::string whenPhrase(const AnalyzeRecord& record, int size) {
    const std::string among =
        record.allNumbers ? std::string("the numbers 1 to ") + std::to_string(record.highestNumber)
                          : std::string("your ") + std::to_string(record.numbers.size());
    if (size == record.pickSize) {
        return std::string("when all ") + std::to_string(size) + " drawn numbers are among " +
               among;
    }
    return std::string("when exactly ") + std::to_string(size) + " of the " +
           std::to_string(record.pickSize) + " drawn numbers are among " + among;
}

// The guarantee in the players' words.
inline std::string guaranteeSentence(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string start = whenPhrase(record, pass.size) + ": ";
    const int guarantee = pass.guarantee();
    if (guarantee == 0) {
        return start + "no line is sure to hold any of them";
    }
    return start + std::string("at least one line holds ") + std::to_string(guarantee) + " of them";
}

// "4 if 6 PASSED".
inline std::string claimVerdict(const AnalyzeRecord& record) {
    const std::string verdict = record.claimHolds() ? " PASSED" : " FAILED";
    if (const std::optional<AnalysisTierClaim>& tier = record.claim->tier) {
        return tier->label + " if " + std::to_string(tier->mainDrawn) + "+" +
               std::to_string(tier->extrasDrawn) + verdict;
    }
    return std::to_string(record.claim->hits) + " if " + std::to_string(record.claim->drawn) +
           verdict;
}

// What a set that breaks the claim lacks, after "no line": "holds 4 of their 6 numbers",
// or for a tier "wins 4+1 or better when they are drawn".
inline std::string claimBreakText(const AnalyzeRecord& record) {
    if (const std::optional<AnalysisTierClaim>& tier = record.claim->tier) {
        return "wins " + tier->label + " or better when they are drawn";
    }
    return "holds " + std::to_string(record.claim->hits) + " of their " +
           std::to_string(record.claim->drawn) + " numbers";
}

// "14 numbers, 8 lines: 4 if 7, 4 if 6, 3 if 5; some prize in 1 in 16.5 draws".
inline std::string summaryLine(const AnalyzeRecord& record) {
    std::string text =
        counted(static_cast<std::int64_t>(record.numbers.size()), "number", "numbers") + ", " +
        counted(record.lineCount, "line", "lines") + ":";
    for (std::size_t p = 0; p < record.passes.size(); ++p) {
        const AnalysisPassResult& pass = record.passes[p];
        text += (p == 0 ? " " : ", ") + std::to_string(pass.guarantee()) + " if " +
                std::to_string(pass.size);
    }
    if (record.oddsComplete) {
        text += std::string("; some prize in ") + oneIn(record.odds.prizeDraws, record.odds.draws);
    }
    return text;
}

// Why the odds of a real draw are missing: the count of the floor's sets held by a line
// found no memory (every pass they need runs).
inline std::string oddsLeftOutSentence(const AnalyzeRecord& record) {
    return "In a real draw: the memory to count the sets of " + std::to_string(record.prizeFloor) +
           " numbers that some line holds could not be had, so the odds are left out.";
}

// What the reader saw that the verdicts do not show, most telling first: records off
// their lines, what the lines most likely are, and that skipped records are not judged.
std::vector<std::string> readWarnings(const AnalyzeRecord& record);

// "when 5 of your 12 and 1 of your 3 extras are drawn": a cell of the tier verdicts, in
// the words of its game's kind (extras from a pool of their own, or bonus numbers from
// the same pool).
inline std::string tierCellWhen(const AnalyzeRecord& record, const TierCell& cell) {
    const TierAnalysis& tiers = *record.tiers;
    std::string when =
        "when " + std::to_string(cell.mainDrawn) + " of your " + std::to_string(tiers.wheelNumbers);
    if (record.secondPool) {
        return when + " and " + std::to_string(cell.extrasDrawn) + " of your " +
               std::to_string(tiers.wheelExtras) + " extras are drawn";
    }
    if (cell.extrasDrawn == 0) {
        return when + " are drawn and no bonus number";
    }
    return when + " are drawn and " + std::to_string(cell.extrasDrawn) +
           (cell.extrasDrawn == 1 ? " other is a bonus number" : " others are bonus numbers");
}

// "at least 4+1 on one line", or that no line surely wins.
inline std::string tierCellWins(const AnalyzeRecord& record, const TierCell& cell) {
    const int sure = cell.surelyReached();
    return sure >= 0 && sure < static_cast<int>(record.tierLabels.size())
               ? "at least " + record.tierLabels[static_cast<std::size_t>(sure)] + " on one line"
               : std::string("no line surely wins");
}

// "3,5,8".
inline std::string holeText(const std::vector<std::int32_t>& hole) {
    std::string text;
    for (const std::int32_t n : hole) {
        text += text.empty() ? "" : ",";
        text += std::to_string(n);
    }
    return text;
}

// One set that breaks the claim: "3,5,8", or with extras "3,5,8 + 2".
inline std::string claimSetText(const ClaimBreakers& breakers,
                                const std::vector<std::int32_t>& set) {
    const auto main = static_cast<std::size_t>(std::max(breakers.mainCount, 0));
    if (main == 0 || main >= set.size()) {
        return holeText(set);
    }
    return holeText({set.begin(), set.begin() + static_cast<std::ptrdiff_t>(main)}) + " + " +
           holeText({set.begin() + static_cast<std::ptrdiff_t>(main), set.end()});
}

}  // namespace sysproof::figures
