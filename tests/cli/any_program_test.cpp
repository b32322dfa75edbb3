// The program of every game, in-process: what its session and its answers hold that the
// two programs' do not (the game's rules in the JSON, fewer passes, the store's limit).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/any_arguments.h"
#include "cli/any_program.h"
#include "cli/check_run.h"
#include "core/any_game.h"
#include "session/any_game_session.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using Json = nlohmann::ordered_json;
using testing::crlfLines;
using testing::Outcome;
using testing::runAnyProgram;
using testing::SteppingProcess;
using testing::TempFile;

// A check of `file` through the session of `game`, its store holding `capacity` lines.
Outcome checkThroughSession(const std::string& game, const std::vector<std::string>& options,
                            const TempFile& file, std::int32_t capacity) {
    std::vector<std::string> args{"--game", game, "--check", file.path()};
    args.insert(args.end(), options.begin(), options.end());
    const AnyInvocation any = parseAnyArguments(args);
    const AnyGame anyGame(any.rules);
    SteppingProcess process;
    PassProgress progress;
    AnyGameSession session(anyGame, process, EngineOptions{}, capacity);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = runHeadlessCheck(any.invocation.check, session, progress,
                                      HeadlessStreams{out, err, false}, CheckJsonExtras::gameRules);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

TEST(AnyProgram, JsonCarriesTheGameAndItsRulesAndNoLabels) {
    const TempFile file(crlfLines({"1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38"}));
    const Outcome outcome = runAnyProgram({"--game", "7/39", "--check", file.path(), "--json"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["game"], "7/39");
    EXPECT_EQ(json["passSizes"], Json::parse("[7,6,5]"));
    EXPECT_EQ(json["prizeFloor"], 4);
    EXPECT_EQ(json["winLevels"], Json::parse("[6,5,4]"));
    EXPECT_FALSE(json.contains("labels"));
    // The rules follow the game's name, as a reader looks for them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
              (std::vector<std::string>{"game", "passSizes", "prizeFloor", "winLevels", "file"}));
}

TEST(AnyProgram, ChosenPassesAreTheOnesThatRunAndTheEstimateShowsThemAlone) {
    const TempFile file(crlfLines({"1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38"}));
    const Outcome outcome =
        runAnyProgram({"--game", "7/39", "--check", file.path(), "--json", "--passes", "7,5"});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["passSizes"], Json::parse("[7,5]"));
    ASSERT_EQ(json["passes"].size(), 2u);
    EXPECT_EQ(json["passes"][0]["size"], 7);
    EXPECT_EQ(json["passes"][1]["size"], 5);
    // Two seconds figures in the brackets, not three.
    const std::string estimate = json["estimate"];
    const std::string brackets = estimate.substr(estimate.find('('));
    EXPECT_EQ(std::count(brackets.begin(), brackets.end(), '+'), 1) << estimate;
}

// More passes than three: the report has a column for each, the estimate a figure for
// each, the JSON each pass, whether the check or the analysis runs them.
TEST(AnyProgram, EveryPassAskedForHasItsColumn) {
    struct Case {
        std::vector<std::string> rules;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {{"--game", "6/20", "--prize-floor", "2", "--passes", "6,5,4,3,2"}, {6, 5, 4, 3, 2}},
        {{"--game", "5/16", "--prize-floor", "1", "--passes", "5,4,3,2,1"}, {5, 4, 3, 2, 1}},
        {{"--game", "7/39", "--passes", "7,6,5,4"}, {7, 6, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules[1]);
        const int k = c.sizes.front();
        std::vector<std::string> lines;
        for (int r = 0; r < 4; ++r) {
            std::string line = std::to_string(r + 1);
            for (int n = 1; n <= k; ++n) {
                line += ',';
                line += std::to_string(n + r * 2);
            }
            lines.push_back(line);
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
        const TempFile file(text);
        const auto run = [&](std::vector<std::string> args) {
            std::vector<std::string> all = c.rules;
            all.insert(all.end(), args.begin(), args.end());
            return runAnyProgram(all);
        };
        for (const std::string mode : {"--check", "--analyze"}) {
            SCOPED_TRACE(mode);
            const Outcome json = run({mode, file.path(), "--json"});
            ASSERT_EQ(json.status, exitChecked) << json.err;
            const Json answer = Json::parse(json.out);
            ASSERT_EQ(answer["passes"].size(), c.sizes.size());
            for (std::size_t p = 0; p < c.sizes.size(); ++p) {
                EXPECT_EQ(answer["passes"][p]["size"], c.sizes[p]);
            }
        }
        const Outcome report = run({"--check", file.path()});
        ASSERT_EQ(report.status, exitChecked) << report.err;
        const std::string estimate = report.out.substr(
            report.out.find("estimate:"),
            report.out.find('\n', report.out.find("estimate:")) - report.out.find("estimate:"));
        const std::string brackets = estimate.substr(estimate.find('('));
        EXPECT_EQ(std::count(brackets.begin(), brackets.end(), '+'),
                  static_cast<std::ptrdiff_t>(c.sizes.size()) - 1)
            << estimate;
        // The titles' row names every pass, in order, and the time row has a time for each.
        std::size_t at = 0;
        for (const int j : c.sizes) {
            at = report.out.find(std::to_string(j) + " good numbers test", at);
            EXPECT_NE(at, std::string::npos) << j << "\n" << report.out;
        }
        const std::size_t times = report.out.find("used time");
        ASSERT_NE(times, std::string::npos) << report.out;
        const std::string timeRow = report.out.substr(times, report.out.find('\n', times) - times);
        std::size_t secs = 0;
        for (std::size_t s = timeRow.find("sec"); s != std::string::npos;
             s = timeRow.find("sec", s + 1)) {
            ++secs;
        }
        EXPECT_EQ(secs, c.sizes.size()) << timeRow;
    }
}

// The odds of a real draw whatever the passes and the floor: a floor of 2 (a match-2
// prize) and passes left out give the odds the passes of every size give.
TEST(AnyProgram, TheOddsAreThereForAnyFloorAndPasses) {
    const TempFile file(crlfLines({"1,3,6,7,9,16,27", "2,4,8,11,17,19,23", "3,5,6,16,19,22,29"}));
    const auto oddsOf = [&](std::vector<std::string> rules) {
        std::vector<std::string> all{"--game", "6/59", "--analyze", file.path(), "--json"};
        all.insert(all.end(), rules.begin(), rules.end());
        const Outcome outcome = runAnyProgram(all);
        EXPECT_EQ(outcome.status, exitChecked) << outcome.err;
        return Json::parse(outcome.out);
    };
    const Json floorTwo = oddsOf({"--prize-floor", "2"});
    ASSERT_FALSE(floorTwo["odds"].is_null());
    EXPECT_EQ(floorTwo["odds"]["prizeLevel"], 2);
    EXPECT_EQ(floorTwo["passes"].size(), 3u);
    EXPECT_EQ(oddsOf({"--prize-floor", "2", "--passes", "6,5,4,3,2"})["odds"], floorTwo["odds"]);
    EXPECT_EQ(oddsOf({"--prize-floor", "2", "--passes", "6"})["odds"], floorTwo["odds"]);
    const Json one = oddsOf({"--passes", "5"});
    EXPECT_EQ(one["passes"].size(), 1u);
    EXPECT_EQ(one["odds"], oddsOf({})["odds"]);

    const Outcome text =
        runAnyProgram({"--game", "6/59", "--analyze", file.path(), "--prize-floor", "2"});
    EXPECT_NE(text.out.find("In a real draw (every one of the 45,057,474 draws"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  exactly 2 on one line: "), std::string::npos) << text.out;
}

TEST(AnyProgram, AFileBeyondTheStoresLimitGetsOneSentenceAndStatusThree) {
    const TempFile file(
        crlfLines({"1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38", "3,5,6,16,19,22,29,30"}));
    const Outcome within = checkThroughSession("7/39", {"--json"}, file, 3);
    EXPECT_EQ(within.status, exitChecked) << within.err;
    const Outcome beyond = checkThroughSession("7/39", {"--json"}, file, 2);
    EXPECT_EQ(beyond.status, exitStoreUnavailable);
    EXPECT_TRUE(beyond.out.empty());
    EXPECT_NE(beyond.err.find("holds 3 valid lines, more than the 2 that sysproof-any can hold."),
              std::string::npos)
        << beyond.err;
    EXPECT_EQ(std::count(beyond.err.begin(), beyond.err.end(), '\n'), 1);
}

TEST(AnyProgram, WrongGameIsOneSentenceAndStatusTwo) {
    const Outcome outcome = runAnyProgram({"--game", "8/40", "--check", "wheel.txt"});
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(outcome.err,
              "sysproof-any: --game takes K/N, K numbers on a line drawn from 1 to N, with K from "
              "3 to 7 and N from K+1 to 90, not \"8/40\" (see sysproof-any --help).\n");
}

TEST(AnyProgram, HelpNamesTheGamesAndTheOptions) {
    const Outcome outcome = runAnyProgram({"--help"});
    EXPECT_EQ(outcome.status, exitChecked);
    for (const char* word :
         {"--game K/N", "6/49", "5/35", "6/90", "--prize-floor", "--passes", "--check FILE",
          "--analyze FILE", "Exit status", "--fill T/M FILE", "--trim T/M FILE", "--build T/M",
          "--out NEW.txt", "\n  sysproof-any --game 6/49 --build 3/6 --numbers 1-9 "}) {
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace sysproof
