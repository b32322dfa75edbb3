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
    // The options go after the file, so a caller can add to the line but not change the game or
    // the file. The line must parse as a check, because the kind of the result is not looked at
    // here.
    std::vector<std::string> args{"--game", game, "--check", file.path()};
    args.insert(args.end(), options.begin(), options.end());
    const AnyInvocation any = parseAnyArguments(args);
    const AnyGame anyGame(any.rules);
    // The game, the process and the progress are declared before the session, so they are still
    // alive when it is destroyed.
    SteppingProcess process;
    PassProgress progress;
    // The capacity is given directly to the session, which lets a file of three lines reach the
    // limit; the command line in these tests has no option for it.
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
    // The type is ordered_json, which keeps keys in the order they were written. A plain json
    // object would sort them, and the check of the first five keys below would then say nothing
    // about the output.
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
    // Only the first five keys are pinned, so that new keys can be added after "file" without
    // touching this test.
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
    // The size is asserted before the entries are read, since indexing a const array past its end
    // is undefined.
    ASSERT_EQ(json["passes"].size(), 2u);
    EXPECT_EQ(json["passes"][0]["size"], 7);
    EXPECT_EQ(json["passes"][1]["size"], 5);
    // Two seconds figures in the brackets, not three.
    const std::string estimate = json["estimate"];
    // The figures in the brackets are joined by "+", so two passes give one plus sign and three
    // would give two. An estimate without a bracket makes substr throw, which fails the test too.
    const std::string brackets = estimate.substr(estimate.find('('));
    EXPECT_EQ(std::count(brackets.begin(), brackets.end(), '+'), 1) << estimate;
}

TEST(AnyProgram, AFileBeyondTheStoresLimitGetsOneSentenceAndStatusThree) {
    const TempFile file(
        crlfLines({"1,3,6,7,9,16,27,34", "2,4,8,11,17,19,23,38", "3,5,6,16,19,22,29,30"}));
    // The same three lines are read with room for three and then for two, which shows that the
    // limit itself is still accepted and one line more is not.
    const Outcome within = checkThroughSession("7/39", {"--json"}, file, 3);
    EXPECT_EQ(within.status, exitChecked) << within.err;
    const Outcome beyond = checkThroughSession("7/39", {"--json"}, file, 2);
    EXPECT_EQ(beyond.status, exitStoreUnavailable);
    // Nothing may reach the output even with --json, so a reader of it does not get half a
    // document beside the error status.
    EXPECT_TRUE(beyond.out.empty());
    EXPECT_NE(beyond.err.find("holds 3 valid lines, more than the 2 that sysproof-any can hold."),
              std::string::npos)
        << beyond.err;
    // One line end in the whole error text means one sentence, with no second message after it.
    EXPECT_EQ(std::count(beyond.err.begin(), beyond.err.end(), '\n'), 1);
}

TEST(AnyProgram, WrongGameIsOneSentenceAndStatusTwo) {
    const Outcome outcome = runAnyProgram({"--game", "8/40", "--check", "wheel.txt"});
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_TRUE(outcome.out.empty());
    // The clause from the argument parser is wrapped here into the full message: the program's
    // name in front, the pointer to --help and the line end behind.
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
        // Each piece is searched for by itself, so the text may be reordered or reworded around
        // them. The last one begins with a line end and two spaces, which ties it to the start of
        // an indented example line.
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace sysproof
