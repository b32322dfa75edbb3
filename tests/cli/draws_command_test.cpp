// `--draws HISTORY` as a player runs it: alone beside the wheel's file and with
// --analyze, as a report, as JSON, as a CSV per draw and on the page, in every program;
// and the histories and outputs it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/draw_history.h"
#include "core/game_shape.h"
#include "core/lottery_profile.h"
#include "core/prize_tiers.h"
#include "tests/support/draws_brute_force.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using testing::crlfLines;
using testing::exampleFile;
using testing::fileContents;
using testing::Outcome;
using testing::OutputFolder;
using testing::runAnyProgram;
using testing::runProgram;
using testing::TempFile;

// Two lines of 6/49, and seven draws worked by hand: line 1 holds 6, 3, 4 of the first,
// second and fourth draw, line 2 holds 5 of the fifth; the 7th line of the file holds 50
// and is skipped, so the last two draws make the longest run without a prize.
const std::string wheel = crlfLines({"1,1,2,3,4,5,6", "2,7,8,9,10,11,12"});
const std::string history = crlfLines({
    "Date,N1,N2,N3,N4,N5,N6",
    "2024-05-17,1,2,3,4,5,6",
    "10/05/2024,1,2,3,7,8,40",
    "3.5.2024,20,21,22,23,24,25",
    "26.04.2024,1,2,3,4,40,41",
    "19/04/2024,7,8,9,10,11,13",
    "12/04/2024,30,31,32,33,34,35",
    "05/04/2024,1,2,3,4,5,50",
    "29/03/2024,40,41,42,43,44,45",
});

TEST(DrawsCommand, AloneTheReportGivesEveryTotal) {
    const TempFile system(wheel);
    const TempFile draws(history, ".csv");
    const Outcome outcome =
        runAnyProgram({"--game", "6/49", "--draws", draws.path(), system.path()});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::string expected = "Draws of " + draws.path() +
                                 ": 7 draws of 6 numbers\n"
                                 "  2 lines were skipped: line 1 is a header; line 8: 50 is above "
                                 "49.\n"
                                 "  prize     draws     share\n"
                                 "  6         1         14.29%\n"
                                 "  5         1         14.29%\n"
                                 "  4         1         14.29%\n"
                                 "  3         1         14.29%\n"
                                 "  no prize  3         42.86%\n"
                                 "  longest run without a prize: 2 draws, from line 7 "
                                 "(2024-04-12) to line 9 (2024-03-29)\n"
                                 "  won most often: line 1 (1, 2, 3, 4, 5, 6), a prize in 3 of "
                                 "the 7 draws (on a tie, the first of them in the wheel)\n";
    // The comparison runs from the draws' heading to the end of the output, so anything printed
    // after the last total fails the test too.
    const std::size_t at = outcome.out.find("Draws of ");
    ASSERT_NE(at, std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.substr(at), expected);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // answer opens with its title.
    EXPECT_EQ(outcome.out.rfind("sysproof-any: draws of a 6/49 system\n", 0), 0u) << outcome.out;
}

// The line that won most often shows a second pool's extras apart from its main numbers,
// as the draws show theirs: 1,2,3,4,5 with extras 1 and 2 is not six numbers of one pool.
TEST(DrawsCommand, TheLineThatWonMostOftenKeepsItsExtrasApart) {
    const TempFile system(crlfLines({"1,1,2,3,4,5,1,2", "2,6,7,8,9,10,3,4"}));
    const TempFile draws(crlfLines({"1,2,3,4,5,1,2", "1,2,3,11,12,1,5", "6,7,30,31,32,6,7"}),
                         ".csv");
    const Outcome outcome =
        runAnyProgram({"--game", "5/50+2/12", "--draws", draws.path(), system.path()});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_NE(outcome.out.find("  won most often: line 1 (1, 2, 3, 4, 5 + 1, 2), a prize in 2 of "
                               "the 3 draws"),
              std::string::npos)
        << outcome.out;
}

// Checks the same seven draws in both machine-readable forms from a single run: the JSON goes to
// the standard output while --draws-csv writes its own file.
TEST(DrawsCommand, TheJsonAndTheCsvHoldEachDraw) {
    const TempFile system(wheel);
    const TempFile draws(history, ".csv");
    OutputFolder folder;
    const std::string csv = folder.file("draws.csv");
    const Outcome outcome = runAnyProgram(
        {"--game", "6/49", "--draws", draws.path(), system.path(), "--json", "--draws-csv", csv});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const auto json = outcome.json();
    EXPECT_EQ(json["lineCount"], 2);
    const auto& d = json["draws"];
    EXPECT_EQ(d["drawCount"], 7);
    // The header and the line with the 50 are both counted as skipped.
    EXPECT_EQ(d["skippedLines"]["count"], 2);
    EXPECT_EQ(d["tiers"][0]["tier"], "6");
    EXPECT_EQ(d["tiers"][0]["draws"], 1);
    EXPECT_EQ(d["noPrize"]["draws"], 3);
    EXPECT_EQ(d["longestRunWithoutPrize"]["draws"], 2);
    EXPECT_EQ(d["longestRunWithoutPrize"]["first"]["line"], 7);
    EXPECT_EQ(d["longestRunWithoutPrize"]["last"]["date"], "2024-03-29");
    EXPECT_EQ(d["mostWinningLine"]["line"], 1);
    EXPECT_EQ(d["mostWinningLine"]["draws"], 3);
    ASSERT_EQ(d["perDraw"].size(), 7u);
    // Index 1 is the second draw, written 10/05/2024 in the file. It comes back as the 10th of
    // May, year first.
    EXPECT_EQ(d["perDraw"][1]["date"], "2024-05-10");
    EXPECT_EQ(d["perDraw"][1]["prize"], "3");
    // The counts follow the order of the tiers, 6, 5, 4, 3, so a single line with three hits sets
    // the last place.
    EXPECT_EQ(d["perDraw"][1]["linesPerTier"], (std::vector<int>{0, 0, 0, 1}));
    // A draw without a prize still has its entry, with null in place of a tier.
    EXPECT_TRUE(d["perDraw"][2]["prize"].is_null());

    EXPECT_EQ(
        fileContents(csv),
        crlfLines(
            {"draw,line,date or draw number,numbers,prize,lines 6,lines 5,lines "
             "4,lines 3",
             "1,2,2024-05-17,1 2 3 4 5 6,6,1,0,0,0", "2,3,2024-05-10,1 2 3 7 8 40,3,0,0,0,1",
             "3,4,2024-05-03,20 21 22 23 24 25,,0,0,0,0", "4,5,2024-04-26,1 2 3 4 40 41,4,0,0,1,0",
             "5,6,2024-04-19,7 8 9 10 11 13,5,0,1,0,0", "6,7,2024-04-12,30 31 32 33 34 35,,0,0,0,0",
             "7,9,2024-03-29,40 41 42 43 44 45,,0,0,0,0"}));
}

TEST(DrawsCommand, BesideTheAnalysisEveryFaceHasTheDraws) {
    const TempFile system(wheel);
    const TempFile draws(history, ".csv");
    OutputFolder folder;
    const std::string page = folder.file("page.html");
    // One run has to bring the draws into both the printed report and the HTML page; the JSON
    // needs a run of its own below.
    const Outcome report = runAnyProgram(
        {"--game", "6/49", "--analyze", system.path(), "--draws", draws.path(), "--report", page});
    ASSERT_EQ(report.status, exitChecked) << report.err;
    EXPECT_NE(report.out.find("  longest run without a prize: 2 draws"), std::string::npos)
        << report.out;
    const std::string html = fileContents(page);
    EXPECT_NE(html.find("<h2>In the draws already seen</h2>"), std::string::npos);
    EXPECT_NE(html.find("class=\"timeline\""), std::string::npos);

    const Outcome json = runAnyProgram(
        {"--game", "6/49", "--analyze", system.path(), "--draws", draws.path(), "--json"});
    ASSERT_EQ(json.status, exitChecked) << json.err;
    EXPECT_EQ(json.json()["draws"]["drawCount"], 7);

    // Without --draws nothing of them shows.
    const Outcome without = runAnyProgram({"--game", "6/49", "--analyze", system.path(), "--json"});
    EXPECT_FALSE(without.json().contains("draws"));
}

// One command line that has to be turned down, with the history it is given and the exact answer
// on err.
struct Refusal {
    // Also the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores, as googletest requires.
    const char* name;
    std::vector<std::string>
        args;  // FILE and HISTORY stand for the files; in err {FILE}, {HISTORY}
    std::string history;
    int status;
    std::string err;
};

// googletest finds this overload by the argument's type and uses it to show the parameter, so a
// failure names the case instead of dumping the object's bytes.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class DrawsRefusal : public ::testing::TestWithParam<Refusal> {};

// Each case fills in the real paths, runs the command and compares err as a whole. Nothing may
// reach the standard output, so a refused run leaves no half-written answer there.
TEST_P(DrawsRefusal, SaysWhyInOneSentence) {
    const Refusal& r = GetParam();
    const TempFile system(wheel);
    const TempFile draws(r.history, ".csv");
    std::vector<std::string> args = {"--game", "6/49"};
    for (const std::string& arg : r.args) {
        // Only an argument that is exactly the word is replaced; the options around it pass
        // through as they are. HISTORY may stand twice in one command, and both then name the same
        // file.
        args.push_back(arg == "FILE" ? system.path() : arg == "HISTORY" ? draws.path() : arg);
    }
    const Outcome outcome = runAnyProgram(args);
    EXPECT_EQ(outcome.status, r.status);
    EXPECT_EQ(outcome.out, "");
    std::string err = r.err;
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"{HISTORY}", draws.path()},
                                     {"{FILE}", system.path()}}) {
        // The search starts again from the beginning after each replacement, so it ends only
        // because the paths do not contain the placeholders themselves.
        for (std::size_t at = err.find(name); at != std::string::npos; at = err.find(name)) {
            err.replace(at, name.size(), path);
        }
    }
    EXPECT_EQ(outcome.err, err);
}

// Only the first case fails on what the history holds, five numbers where the game draws six, and
// has the status for input without a valid line. The others are refused for how the options are
// combined, although their history is good.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawsRefusal,
    ::testing::Values(
        Refusal{"NoDrawOfTheGame",
                {"--draws", "HISTORY", "FILE"},
                crlfLines({"Date,N1,N2,N3,N4,N5", "2024-05-17,1,2,3,4,5"}),
                exitNoValidLine,
                "sysproof-any: \"{HISTORY}\" holds no draw of the 6/49 game (a draw is 6 numbers, "
                "after its draw number or date if it has one); line 1 is a header.\n"},
        Refusal{"TheCsvOverTheHistory",
                {"--draws", "HISTORY", "FILE", "--draws-csv", "HISTORY"},
                history,
                exitWrongUse,
                "sysproof-any: cannot write the draws file \"{HISTORY}\": it is the draw history "
                "being read.\n"},
        Refusal{"WithTheCheck",
                {"--check", "FILE", "--draws", "HISTORY"},
                history,
                exitWrongUse,
                "sysproof-any: --draws only goes with --analyze FILE or --draws HISTORY FILE (see "
                "sysproof-any --help).\n"},
        Refusal{"ACsvWithoutDraws",
                {"--analyze", "FILE", "--draws-csv", "out.csv"},
                history,
                exitWrongUse,
                "sysproof-any: --draws-csv only goes with --draws HISTORY (see sysproof-any "
                "--help).\n"},
        Refusal{"NoWheel",
                {"--draws", "HISTORY"},
                history,
                exitWrongUse,
                "sysproof-any: --draws HISTORY needs the wheel's file too: --draws HISTORY FILE "
                "(see sysproof-any --help).\n"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// The folder exists but the file in it was never written, so opening the history is what fails.
TEST(DrawsCommand, AHistoryThatCannotBeReadIsOneSentence) {
    const TempFile system(wheel);
    OutputFolder folder;
    const Outcome outcome =
        runAnyProgram({"--game", "6/49", "--draws", folder.file("missing.csv"), system.path()});
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_EQ(outcome.out, "");
    // The path as the system spells it in full.
    EXPECT_EQ(outcome.err.rfind("sysproof-any: cannot read the draws \"", 0), 0u) << outcome.err;
    const std::string end = "missing.csv\": no such file.\n";
    // Without this guard a shorter message would make the unsigned subtraction below wrap round,
    // and substr would throw instead of the test reporting the text.
    ASSERT_GE(outcome.err.size(), end.size());
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - end.size()), end) << outcome.err;
}

// Both programs answer the draws of their own game.
template <class P>
class DrawsInEveryProgram : public ::testing::Test {};
// The test below is built once for each game in the list, and each runs through that game's own
// program without --game.
TYPED_TEST_SUITE(DrawsInEveryProgram, testing::Games);

TYPED_TEST(DrawsInEveryProgram, TheExampleWheelInItsOwnDraws) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    // The example's first line drawn: it wins the top tier, the others whatever they share.
    std::string first(P::exampleLines[0]);
    const TempFile draws(crlfLines({first}), ".csv");
    const Outcome outcome = runProgram<P>({"--draws", draws.path(), system.path(), "--json"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const auto json = outcome.json();
    EXPECT_EQ(json["game"], P::gameLabel);
    EXPECT_EQ(json["draws"]["drawCount"], 1);
    EXPECT_EQ(json["draws"]["perDraw"][0]["prize"], std::to_string(P::pickSize));
    EXPECT_EQ(json["draws"]["perDraw"][0]["drawNumber"], 1);
    EXPECT_EQ(json["draws"]["mostWinningLine"]["line"], 1);
}

// A game with a bonus or a second pool: the draws are read with their extras and paid in
// the game's own tiers (its preset's, --prizes, or the main hits split by the extras), as
// the brute force pays them, with the analysis or alone, on random wheels and histories.
struct ExtrasGame {
    // Serves as the suffix of the test's name, so the same limits on its characters hold as for
    // the refusals.
    const char* name;
    std::string game;
    std::string prizes;  // --prizes, or "" for none
    // Only the test reads this list; the program is never given it. For a game with empty prizes
    // the program therefore has to arrive at the same tiers, in the same order, by itself.
    std::string tiers;   // the tiers the game pays, as --prizes writes them
};

void PrintTo(const ExtrasGame& c, std::ostream* out) {
    *out << c.name;
}

class DrawsOfExtrasGames : public ::testing::TestWithParam<ExtrasGame> {};

// Draws numbers from 1 to highest until enough different ones are found, then sorts them. At least
// count numbers must remain outside avoid, or the loop never ends: for 4/15+1 the bonus comes from
// 1 to 9 without the 4 main numbers, which leaves 5.
std::vector<std::int32_t> distinctNumbers(std::mt19937& random, int count, int highest,
                                          const std::vector<std::int32_t>& avoid = {}) {
    std::vector<std::int32_t> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        // The remainder is 0 to highest - 1, so adding 1 gives 1 to highest. The generator's
        // sequence is fixed by the C++ standard, unlike that of the library's distributions, so a
        // seed gives the same numbers on every platform.
        const auto n = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(highest));
        if (std::find(chosen.begin(), chosen.end(), n) == chosen.end() &&
            std::find(avoid.begin(), avoid.end(), n) == avoid.end()) {
            chosen.push_back(n);
        }
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::string joinedNumbers(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (const std::int32_t n : numbers) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(n);
    }
    return text;
}

// The same random wheel and draws go two ways: as text through the program and as numbers to the
// brute force. Totals, the prize of each draw and the line counts per tier must then agree.
TEST_P(DrawsOfExtrasGames, PayTheGamesOwnTiersAsTheBruteForce) {
    const ExtrasGame& c = GetParam();
    // Both parsers return a variant. std::get throws if it holds something other than the parsed
    // value, so a mistyped game or tier list fails the test at once.
    const GameShape shape = std::get<GameShape>(parseGameShape(c.game));
    const auto tiers = std::get<std::vector<PrizeTier>>(parsePrizeTiers(c.tiers, shape));
    // Lines carry extras only when these have a pool of their own. A bonus is drawn from the main
    // numbers, so a line of such a game holds its main numbers and nothing more.
    const int lineExtras = shape.hasSecondPool() ? shape.extraCount : 0;
    // The seed is fixed, so a failing round can be repeated. The generator runs on through the
    // rounds, which gives each its own wheel and draws.
    std::mt19937 random(31);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Lines over a few numbers, so that the draws hit them often.
        const int wheelNumbers = shape.pickSize + 3;
        std::vector<std::vector<std::int32_t>> mains;
        std::vector<std::vector<std::int32_t>> extras;
        std::string wheelText;
        for (int r = 0; r < 6; ++r) {
            mains.push_back(distinctNumbers(random, shape.pickSize, wheelNumbers));
            // Extras are kept to a narrow range as well: with two extras a line takes 2 of the
            // numbers 1 to 3.
            extras.push_back(lineExtras > 0 ? distinctNumbers(random, lineExtras, lineExtras + 1)
                                            : std::vector<std::int32_t>{});
            std::vector<std::int32_t> numbers = mains.back();
            numbers.insert(numbers.end(), extras.back().begin(), extras.back().end());
            wheelText += std::to_string(r + 1);
            wheelText += ',';
            wheelText += joinedNumbers(numbers);
            wheelText += "\r\n";
        }
        DrawHistory drawn(shape);
        std::string drawText;
        for (int d = 0; d < 40; ++d) {
            // The draws reach two numbers beyond the wheel's. For 4/15 the lines use 1 to 7 and
            // the draws 1 to 9, so some drawn numbers are on no line.
            const std::vector<std::int32_t> main =
                distinctNumbers(random, shape.pickSize, wheelNumbers + 2);
            // Extras of a second pool may repeat a main number and come from the whole pool. A
            // bonus shares the pool of the main numbers, so those already drawn are avoided.
            const std::vector<std::int32_t> drawnExtras =
                shape.hasSecondPool()
                    ? distinctNumbers(random, shape.extraCount, shape.secondPool)
                    : distinctNumbers(random, shape.extraCount, wheelNumbers + 2, main);
            std::vector<std::int32_t> numbers = main;
            numbers.insert(numbers.end(), drawnExtras.begin(), drawnExtras.end());
            // The history gets the numbers in the order of the file, main numbers first and extras
            // after them. The text has no header, so draw d stands on line d + 1.
            drawn.add(numbers.data(), DrawLabel{}, d + 1);
            drawText += joinedNumbers(numbers);
            drawText += "\r\n";
        }
        const testing::DrawsByHand want = testing::bruteForceDraws(mains, extras, drawn, tiers);

        const TempFile system(wheelText);
        const TempFile draws(drawText, ".csv");
        std::vector<std::string> prizes;
        if (!c.prizes.empty()) {
            prizes = {"--prizes", c.prizes};
        }
        // Puts the game, and --prizes where the case has them, before the arguments of the run, so
        // both runs below are asked about the same game.
        const auto run = [&](std::vector<std::string> args) {
            std::vector<std::string> all{"--game", c.game};
            all.insert(all.end(), prizes.begin(), prizes.end());
            all.insert(all.end(), args.begin(), args.end());
            return runAnyProgram(all);
        };
        const Outcome alone = run({"--draws", draws.path(), system.path(), "--json"});
        const Outcome beside = run({"--analyze", system.path(), "--draws", draws.path(), "--json"});
        // The draws are judged by the same expectations whether they are asked for alone or next
        // to the analysis.
        for (const Outcome* outcome : {&alone, &beside}) {
            ASSERT_EQ(outcome->status, exitChecked) << outcome->err;
            const auto d = outcome->json()["draws"];
            ASSERT_EQ(d["tiers"].size(), tiers.size());
            for (std::size_t t = 0; t < tiers.size(); ++t) {
                EXPECT_EQ(d["tiers"][t]["tier"], tierLabel(tiers[t]));
                EXPECT_EQ(d["tiers"][t]["draws"], want.drawsPerTier[t]) << tierLabel(tiers[t]);
            }
            EXPECT_EQ(d["noPrize"]["draws"], want.withoutPrize);
            ASSERT_EQ(d["perDraw"].size(), want.bestTier.size());
            for (std::size_t k = 0; k < want.bestTier.size(); ++k) {
                // An index into tiers, not a number of hits; a negative one marks a draw in which
                // no line won.
                const int best = want.bestTier[k];
                if (best < 0) {
                    EXPECT_TRUE(d["perDraw"][k]["prize"].is_null()) << "draw " << k;
                } else {
                    EXPECT_EQ(d["perDraw"][k]["prize"],
                              tierLabel(tiers[static_cast<std::size_t>(best)]))
                        << "draw " << k;
                }
                EXPECT_EQ(d["perDraw"][k]["linesPerTier"], want.linesPerTier[k]) << "draw " << k;
            }
            // Only the number of winning draws is compared, not which line it is, since several
            // lines can share the highest count.
            EXPECT_EQ(d["mostWinningLine"]["draws"], want.mostWins);
        }
    }
}

// The list covers a bonus, a second pool, presets, tiers set by --prizes and a plain game. In the
// 5/50+2/12 preset 3+2 stands before 4, so the order of the tiers cannot be worked out from the
// main hits alone.
INSTANTIATE_TEST_SUITE_P(
    Games, DrawsOfExtrasGames,
    ::testing::Values(ExtrasGame{"FourOf15PlusBonus", "4/15+1", "", "4,3+1,3,2+1,2"},
                      ExtrasGame{"FiveOf20TwoOf6", "5/20+2/6", "", "5+2,5+1,5,4+2,4+1,4,3+2,3+1,3"},
                      ExtrasGame{"ThreeOf12OneOf4Prizes", "3/12+1/4", "3+1,3,2+1,1+1",
                                 "3+1,3,2+1,1+1"},
                      ExtrasGame{"SixOf59PlusBonusPreset", "6/59+1", "", "6,5+1,5,4+*,3+*,2+*"},
                      ExtrasGame{"FiveOf50TwoOf12Preset", "5/50+2/12", "",
                                 "5+2,5+1,5,4+2,4+1,3+2,4,2+2,3+1,3,1+2,2+1,2"},
                      ExtrasGame{"PlainGameWithPrizes", "4/15", "4,3,2", "4,3,2"}),
    [](const ::testing::TestParamInfo<ExtrasGame>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace sysproof
