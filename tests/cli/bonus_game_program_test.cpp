// sysproof-any over a game with a bonus or a second pool: the game and its tiers on the
// command line, the analysis's tiers in the text and the JSON, the check of the main
// numbers, and what such a game cannot do yet.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/binomial.h"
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

}  // namespace
}  // namespace sysproof
