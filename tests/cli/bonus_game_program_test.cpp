// sysproof-any over a game with a bonus or a second pool: the game and its tiers on the
// command line, the analysis's tiers in the text and the JSON, the check of the main
// numbers, and what such a game cannot do yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/binomial.h"
#include "core/game_shape.h"
#include "core/lottery_profile.h"
#include "core/prize_tiers.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using Json = nlohmann::ordered_json;
using testing::crlfLines;
using testing::Outcome;
using testing::runAnyProgram;
using testing::TempFile;

// Three lines of 5 of 50 + 2 of 12: numbered records and a ticket, a main 7 beside an
// extra 7, a line's groups written out of order.
std::string secondPoolFile() {
    return crlfLines({"1,3,6,7,9,16,2,11", "2,4,7,11,17,19,7,1", "19,17,7,11,8,12,3"});
}

TEST(BonusGameProgram, AnalysisCountsEachTierOverEveryDraw) {
    const TempFile file(secondPoolFile());
    const Outcome outcome =
        runAnyProgram({"--game", "5/50+2/12", "--analyze", file.path(), "--json"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["game"], "5/50+2/12");
    EXPECT_EQ(json["lineCount"], 3);
    const Json& tiers = json["tiers"];
    EXPECT_EQ(tiers["draws"].get<std::uint64_t>(),
              static_cast<std::uint64_t>(binomial(50, 5) * binomial(12, 2)));
    // The preset's 13 tiers, as facts of the game, each an object.
    ASSERT_EQ(tiers["tiers"].size(), 13u);
    EXPECT_EQ(tiers["tiers"][0]["label"], "5+2");
    EXPECT_EQ(tiers["tiers"][6]["label"], "4");
    EXPECT_EQ(tiers["tiers"][12]["label"], "2");
    // Three lines: the jackpot is three draws exactly, "1 in" the rest.
    EXPECT_TRUE(tiers["tiers"][0]["draws"].is_number_unsigned());
    EXPECT_EQ(tiers["tiers"][0]["draws"], 3);
    EXPECT_DOUBLE_EQ(tiers["tiers"][0]["one_in"].get<double>(),
                     static_cast<double>(binomial(50, 5) * binomial(12, 2)) / 3.0);
    EXPECT_EQ(tiers["wheelNumbers"], 10);
    EXPECT_EQ(tiers["wheelExtras"], 6);
    std::uint64_t sum = 0;
    for (const Json& tier : tiers["tiers"]) {
        sum += tier["draws"].get<std::uint64_t>();
    }
    EXPECT_EQ(sum, tiers["prizeDraws"].get<std::uint64_t>());
    // The verdicts run from 5 main numbers down to the main floor, 2 (the tier 2+0).
    EXPECT_EQ(tiers["verdicts"].front()["mainDrawn"], 5);
    EXPECT_EQ(tiers["verdicts"].back()["mainDrawn"], 2);
    // The main numbers' own odds are there as for 5/50, down to that floor.
    EXPECT_EQ(json["odds"]["prizeLevel"], 2);
}

TEST(BonusGameProgram, TextNamesTheTiersAndWhatOneLineSurelyWins) {
    const TempFile file(crlfLines({"1,1,2,3,4,5,1,2"}));
    const Outcome outcome =
        runAnyProgram({"--game", "5/50+2/12", "--analyze", file.path(), "--prizes", "5+*,4+*"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_NE(outcome.out.find("Prize tiers in a real draw (every one of the 139,838,160 draws "
                               "of 5/50+2/12"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("  5+*: 1 in 2,118,760 draws"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("  when 5 of your 5 and 0 of your 2 extras are drawn: at least 5+* "
                               "on one line\n"),
              std::string::npos)
        << outcome.out;
}

// The text's lines from its heading to the blank line that ends the block.
std::vector<std::string> textBlock(const std::string& text, const std::string& heading) {
    std::vector<std::string> lines;
    std::size_t at = text.find(heading);
    if (at == std::string::npos) {
        return lines;
    }
    at = text.find('\n', at) + 1;
    for (std::size_t end = text.find('\n', at); end != std::string::npos && end > at;
         at = end + 1, end = text.find('\n', at)) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The report page shows the tiers of the record the text shows: every tier's odds, share
// and draws, and every verdict, in the same words; a game without tiers has no such
// section.
TEST(BonusGameProgram, ReportPageShowsEveryTierAndVerdictTheTextShows) {
    struct Case {
        const char* game;
        std::string lines;
        bool tiers;
    };
    const Case cases[] = {
        {"5/50+2/12", secondPoolFile(), true},
        {"6/59+1", crlfLines({"1,1,2,3,4,5,6", "2,4,5,6,7,8,9"}), true},
        {"6/49", crlfLines({"1,1,2,3,4,5,6", "2,4,5,6,7,8,9"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const TempFile file(c.lines);
        const testing::OutputFolder folder;
        const std::string page = folder.file("page.html");
        const Outcome text = runAnyProgram({"--game", c.game, "--analyze", file.path()});
        const Outcome written =
            runAnyProgram({"--game", c.game, "--analyze", file.path(), "--report", page});
        ASSERT_EQ(written.status, exitChecked) << written.err;
        const std::string html = testing::fileContents(page);
        EXPECT_EQ(html.find("<h2>Prize tiers in a real draw</h2>") != std::string::npos, c.tiers);
        const std::vector<std::string> odds = textBlock(text.out, "Prize tiers in a real draw");
        const std::vector<std::string> sure = textBlock(text.out, "What one line surely wins:");
        EXPECT_EQ(odds.empty(), !c.tiers);
        EXPECT_EQ(sure.empty(), !c.tiers);
        // "  5+1: 1 in 1,747,977 draws (<0.01%), 80 draws" is the row 5+1 | 1 in 1,747,977
        // draws | &lt;0.01% | 80.
        for (const std::string& line : odds) {
            const std::size_t colon = line.find(": ");
            const std::size_t open = line.find(" (", colon);
            const std::size_t close = line.find("), ", open);
            ASSERT_NE(close, std::string::npos) << line;
            std::string share = line.substr(open + 2, close - open - 2);
            if (share.starts_with("<")) {
                share = "&lt;" + share.substr(1);
            }
            const std::string row =
                "<tr><td>" + line.substr(2, colon - 2) + "</td><td>" +
                line.substr(colon + 2, open - colon - 2) + "</td><td>" + share + "</td><td>" +
                line.substr(close + 3, line.size() - close - 3 - 6) + "</td></tr>";
            EXPECT_NE(html.find(row), std::string::npos) << row;
        }
        for (const std::string& line : sure) {
            const std::size_t colon = line.find(": ");
            const std::string row = "<tr><td>" + line.substr(2, colon - 2) + "</td><td>" +
                                    line.substr(colon + 2) + "</td></tr>";
            EXPECT_NE(html.find(row), std::string::npos) << row;
        }
    }
}

TEST(BonusGameProgram, SamePoolBonusLinesHoldTheMainNumbersAlone) {
    const TempFile file(crlfLines({"1,1,2,3,4,5,6", "2,1,2,3,4,5,7"}));
    const Outcome outcome = runAnyProgram({"--game", "6/59+1", "--analyze", file.path(), "--json"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["lineCount"], 2);
    const Json& tiers = json["tiers"];
    EXPECT_EQ(tiers["draws"].get<std::uint64_t>(),
              static_cast<std::uint64_t>(binomial(59, 6) * 53));
    EXPECT_EQ(tiers["tiers"][0]["label"], "6");
    EXPECT_EQ(tiers["tiers"][0]["draws"].get<std::uint64_t>(), 2u * 53u);
    // 5+1: five of a line's numbers and the bonus its sixth. 1,2,3,4,5 with 6 or 7 as
    // the bonus and the other line's sixth not drawn: each line, 5 of its 6 main, the
    // sixth the bonus; 2 lines times C(6,5) choices of its five.
    EXPECT_EQ(tiers["tiers"][1]["label"], "5+1");
    // 5+1 on a line: 5 of its numbers drawn with one of the 53 off it, its sixth the
    // bonus, 6 x 53 draws; less the one where the other line holds all 6 (1..5 and 7
    // drawn, 6 the bonus, for the first line); less the 5 draws both lines share (7 drawn
    // in place of one of 1..5, which is the bonus): 2 x 317 - 5.
    EXPECT_EQ(tiers["tiers"][1]["draws"].get<std::uint64_t>(), 629u);
}

TEST(BonusGameProgram, CheckTestsTheMainNumbersAndSaysSo) {
    const TempFile extras(secondPoolFile());
    const TempFile mains(crlfLines({"1,3,6,7,9,16", "2,4,8,11,17,19", "7,8,11,12,17"}));
    const Outcome withExtras =
        runAnyProgram({"--game", "5/50+2/12", "--check", extras.path(), "--json"});
    const Outcome alone = runAnyProgram({"--game", "5/50", "--check", mains.path(), "--json"});
    ASSERT_EQ(withExtras.status, exitChecked) << withExtras.err;
    ASSERT_EQ(alone.status, exitChecked) << alone.err;
    EXPECT_EQ(withExtras.err,
              "sysproof-any: 5/50+2/12: the check tests the 5 main numbers of each line, as in "
              "5/50; --analyze counts the prize tiers with the extras.\n");
    Json a = Json::parse(withExtras.out);
    Json b = Json::parse(alone.out);
    EXPECT_EQ(a["passes"], b["passes"]);
}

struct WrongCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(BonusGameProgram, RefusesWhatSuchAGameCannotDoWithOneSentence) {
    const TempFile file(secondPoolFile());
    const std::string path = file.path();
    const WrongCase cases[] = {
        {{"--game", "5/50+2/12", "--fill", "2/5", path, "--out", path + ".new"},
         "sysproof-any: --fill, --trim and --build make lines of main numbers alone, and a line "
         "of 5/50+2/12 holds its extras too; they work on games of K/N and K/N+B only, for now"},
        {{"--game", "5/50+2/12", "--check", path, "--field-stream"},
         "sysproof-any: --field-stream reads records of K numbers, and a line of 5/50+2/12 "
         "holds its extras too; read it by lines"},
        {{"--game", "5/50+4/12", "--check", path},
         "sysproof-any: --game takes K/N+B for B bonus numbers drawn from the rest of the pool, "
         "or K/N+B/M for B numbers drawn from a second pool of 1 to M, with B from 1 to 3 and M "
         "up to 50, not \"5/50+4/12\""},
        {{"--game", "5/50+2/12", "--analyze", path, "--prizes", "5+1,5+2"},
         "sysproof-any: --prizes lists the tiers best first, and there a line with 5+2 would "
         "win 5+2, less than one with 5+1; list every better tier before a worse one"},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const Outcome outcome = runAnyProgram(c.args);
        EXPECT_EQ(outcome.status, exitWrongUse);
        EXPECT_EQ(outcome.err.substr(0, c.error.size()), c.error) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

// --claim of a tier, against a brute force over every set of i of the wheel's numbers and
// j of its extras (the lines use part of each pool, so every such set is some draw's):
// the verdict, the count of the sets that break it and the first of them, in the JSON
// and the text, on small games of each shape.
struct TierClaimCase {
    std::string game;
    std::string prizes;  // the tiers, best first
    std::string tier;    // the claim's tier
    int mainDrawn;
    int extrasDrawn;
    int wheelNumbers;  // the lines' main numbers are 1..wheelNumbers
    int wheelExtras;   // a second pool's: 1..wheelExtras
};

// Every set of `size` of the ascending numbers, in order.
std::vector<std::vector<std::int32_t>> setsOf(int size, const std::vector<std::int32_t>& numbers) {
    std::vector<std::vector<std::int32_t>> sets;
    std::vector<std::int32_t> set(static_cast<std::size_t>(size));
    const auto add = [&](const auto& self, std::size_t from, int k) -> void {
        if (k == size) {
            sets.push_back(set);
            return;
        }
        for (std::size_t at = from; at < numbers.size(); ++at) {
            set[static_cast<std::size_t>(k)] = numbers[at];
            self(self, at + 1, k + 1);
        }
    };
    add(add, 0, 0);
    return sets;
}

TEST(BonusGameProgram, AClaimOfATierAgainstEverySetOfTheWheels) {
    const TierClaimCase cases[] = {
        {"4/15+1", "4,3+1,3,2+1,2", "3+1", 4, 1, 9, 0},
        {"4/15+1", "4,3+1,3,2+1,2", "3", 4, 0, 9, 0},
        {"5/20+2/6", "5+2,5+1,5,4+2,4+1,4,3+2,3+1,3", "4+1", 5, 1, 11, 4},
        {"5/20+2/6", "5+2,5+1,5,4+2,4+1,4,3+2,3+1,3", "3+2", 5, 2, 11, 4},
        {"3/12+1/4", "3+1,3,2+1,2,1+1", "2+1", 3, 1, 8, 3},
        {"3/12+1/4", "3+1,3,2+1,2,1+1", "1+1", 2, 1, 8, 3},
    };
    std::mt19937 random(41);
    int held = 0;
    int failed = 0;
    for (const TierClaimCase& c : cases) {
        const GameShape shape = std::get<GameShape>(parseGameShape(c.game));
        const auto tiers = std::get<std::vector<PrizeTier>>(parsePrizeTiers(c.prizes, shape));
        std::size_t claimed = tiers.size();
        for (std::size_t k = 0; k < tiers.size(); ++k) {
            claimed = tierLabel(tiers[k]) == c.tier ? k : claimed;
        }
        ASSERT_LT(claimed, tiers.size()) << c.tier;
        for (const int lineCount : {3, 8}) {
            const std::string claim =
                c.tier + "/" + std::to_string(c.mainDrawn) + "+" + std::to_string(c.extrasDrawn);
            SCOPED_TRACE(c.game + " --claim " + claim + ", " + std::to_string(lineCount) +
                         " lines");
            // Random lines over part of each pool, so that every set of the wheel's is drawn.
            std::vector<std::vector<std::int32_t>> mains;
            std::vector<std::vector<std::int32_t>> extras;
            std::string text;
            for (int r = 0; r < lineCount; ++r) {
                std::vector<std::int32_t> all(static_cast<std::size_t>(c.wheelNumbers));
                for (int n = 0; n < c.wheelNumbers; ++n) {
                    all[static_cast<std::size_t>(n)] = n + 1;
                }
                std::shuffle(all.begin(), all.end(), random);
                all.resize(static_cast<std::size_t>(shape.pickSize));
                mains.push_back(all);
            }
            for (int r = 0; r < lineCount; ++r) {
                std::vector<std::int32_t>& main = mains[static_cast<std::size_t>(r)];
                std::sort(main.begin(), main.end());
                std::vector<std::int32_t> extra;
                if (shape.hasSecondPool()) {
                    for (int n = 1; n <= c.wheelExtras; ++n) {
                        extra.push_back(n);
                    }
                    std::shuffle(extra.begin(), extra.end(), random);
                    extra.resize(static_cast<std::size_t>(shape.extraCount));
                    std::sort(extra.begin(), extra.end());
                }
                extras.push_back(extra);
                text += std::to_string(r + 1);
                for (const std::int32_t n : main) {
                    text += ',';
                    text += std::to_string(n);
                }
                for (const std::int32_t n : extra) {
                    text += ',';
                    text += std::to_string(n);
                }
                text += "\r\n";
            }
            // The brute force: each set's best line, tier by tier from the list.
            std::vector<std::int32_t> wheelNumbers;
            std::vector<std::int32_t> wheelExtras;
            for (int r = 0; r < lineCount; ++r) {
                const auto& main = mains[static_cast<std::size_t>(r)];
                const auto& extra = extras[static_cast<std::size_t>(r)];
                wheelNumbers.insert(wheelNumbers.end(), main.begin(), main.end());
                wheelExtras.insert(wheelExtras.end(), extra.begin(), extra.end());
            }
            for (auto* numbers : {&wheelNumbers, &wheelExtras}) {
                std::sort(numbers->begin(), numbers->end());
                numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
            }
            std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> broken;
            for (const auto& s : setsOf(c.mainDrawn, wheelNumbers)) {
                for (const auto& t :
                     setsOf(c.extrasDrawn, shape.hasSecondPool() ? wheelExtras : wheelNumbers)) {
                    bool drawable = true;
                    for (const std::int32_t n : t) {
                        drawable = drawable && (shape.hasSecondPool()
                                                    ? true
                                                    : std::find(s.begin(), s.end(), n) == s.end());
                    }
                    if (!drawable) {
                        continue;
                    }
                    std::size_t best = tiers.size();
                    for (int r = 0; r < lineCount; ++r) {
                        const auto& main = mains[static_cast<std::size_t>(r)];
                        const auto& line =
                            shape.hasSecondPool() ? extras[static_cast<std::size_t>(r)] : main;
                        int h = 0;
                        int e = 0;
                        for (const std::int32_t n : s) {
                            h += std::count(main.begin(), main.end(), n) > 0 ? 1 : 0;
                        }
                        for (const std::int32_t n : t) {
                            e += std::count(line.begin(), line.end(), n) > 0 ? 1 : 0;
                        }
                        for (std::size_t k = 0; k < tiers.size(); ++k) {
                            if (tiers[k].mainHits == h &&
                                (tiers[k].extraHits == anyExtraHits || tiers[k].extraHits == e)) {
                                best = std::min(best, k);
                                break;
                            }
                        }
                    }
                    if (best > claimed) {
                        broken.emplace_back(s, t);
                    }
                }
            }
            const TempFile file(text);
            const Outcome json = runAnyProgram({"--game", c.game, "--prizes", c.prizes, "--analyze",
                                                file.path(), "--claim", claim, "--json"});
            const int status = broken.empty() ? exitChecked : exitClaimFailed;
            (broken.empty() ? held : failed) += 1;
            ASSERT_EQ(json.status, status) << json.err;
            const Json answer = Json::parse(json.out)["claim"];
            EXPECT_EQ(answer["holds"], broken.empty());
            const std::string verdict = c.tier + " if " + std::to_string(c.mainDrawn) + "+" +
                                        std::to_string(c.extrasDrawn) +
                                        (broken.empty() ? " PASSED" : " FAILED");
            EXPECT_EQ(answer["verdict"], verdict);
            EXPECT_EQ(answer["breakingSets"], broken.size());
            const std::size_t listed = std::min<std::size_t>(broken.size(), 100);
            ASSERT_EQ(answer["firstBreakingSets"].size(), listed);
            for (std::size_t k = 0; k < listed; ++k) {
                EXPECT_EQ(answer["firstBreakingSets"][k]["main"], broken[k].first) << k;
                EXPECT_EQ(answer["firstBreakingSets"][k]["extras"], broken[k].second) << k;
            }
            const Outcome report = runAnyProgram({"--game", c.game, "--prizes", c.prizes,
                                                  "--analyze", file.path(), "--claim", claim});
            EXPECT_EQ(report.status, status);
            std::string expected = verdict + "\n";
            if (!broken.empty()) {
                expected += "Sets that break it: " + std::to_string(broken.size()) +
                            " (no line wins " + c.tier + " or better when they are drawn): ";
                std::string first;
                for (const std::int32_t n : broken[0].first) {
                    first += (first.empty() ? "" : ",") + std::to_string(n);
                }
                expected += first;
            }
            EXPECT_EQ(report.out.substr(0, expected.size()), expected) << report.out;
        }
    }
    // The table holds claims that hold and claims that fail.
    EXPECT_GT(held, 0);
    EXPECT_GT(failed, 0);
}

TEST(BonusGameProgram, AClaimOfATierIsRefusedWhereNoTierIs) {
    const TempFile file(secondPoolFile());
    const WrongCase cases[] = {
        {{"--game", "5/50+2/12", "--analyze", file.path(), "--claim", "6+1/5+1"},
         "sysproof-any: --claim takes k+b/i+j, at least the tier k+b on one line whenever i main "
         "numbers and j extras are drawn among the wheel's, with k+b one of the game's tiers "
         "(5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2), i at most 5 and j at most 2, not "
         "\"6+1/5+1\""},
        {{"--game", "5/50+2/12", "--analyze", file.path(), "--claim", "4+1/5+3"},
         "sysproof-any: --claim takes k+b/i+j"},
        {{"--game", "5/50+2/12", "--analyze", file.path(), "--claim", "4+*/5+1"},
         "sysproof-any: --claim takes k+b/i+j"},
        {{"--game", "5/50", "--analyze", file.path(), "--claim", "4+1/5+1"},
         "sysproof-any: --claim k+b/i+j judges a prize tier of a game with a bonus, a second pool "
         "or --prizes; here --claim takes T/M"},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Outcome outcome = runAnyProgram(c.args);
        EXPECT_EQ(outcome.status, exitWrongUse);
        EXPECT_EQ(outcome.err.substr(0, c.error.size()), c.error) << outcome.err;
    }
    const Outcome builtIn =
        testing::runProgram<Lotto7of39>({"--analyze", file.path(), "--claim", "4+1/5+1"});
    EXPECT_EQ(builtIn.status, exitWrongUse);
    EXPECT_NE(builtIn.err.find("--claim k+b/i+j judges a prize tier"), std::string::npos)
        << builtIn.err;
}

}  // namespace
}  // namespace sysproof
