// --fill, --trim and --build in-process: the wheel written is a system file the program
// reads back and judges as holding, the given lines keep their place, a request that
// cannot be met is one sentence, and an output is replaced whole or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/any_program.h"
#include "cli/command_line.h"
#include "cli/wheel_arguments.h"
#include "cli/wheel_report.h"
#include "cli/wheel_run.h"
#include "core/any_game.h"
#include "session/any_game_session.h"
#include "session/system_file.h"
#include "tests/support/program_runs.h"
#include "tests/support/wheel_requests.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using testing::crlfLines;
using testing::fileContents;
using testing::Outcome;
using testing::OutputFolder;
using testing::runAnyProgram;
using testing::SmallStore;
using testing::SteppingProcess;
using testing::TempFile;

// The lines of a system file as written, without their combination numbers.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line not ended by CR LF";
        if (end == std::string::npos) {
            break;
        }
        const std::string line = text.substr(start, end - start);
        const std::size_t comma = line.find(',');
        EXPECT_EQ(line.substr(0, comma), std::to_string(lines.size() + 1));
        lines.push_back(line.substr(comma + 1));
        start = end + 2;
    }
    return lines;
}

// The program reads the wheel back and judges "2 if 2" on it.
void expectReadBackHolding(const std::string& path) {
    const Outcome judged = runAnyProgram({"--game", "3/9", "--analyze", path, "--claim", "2/2"});
    EXPECT_EQ(judged.status, exitChecked) << judged.out << judged.err;
}

// Every pair of 1..9 in exactly one line: the smallest "2 if 2" wheel with lines of 3.
const std::vector<std::string> affinePlane{"1,2,3", "4,5,6", "7,8,9", "1,4,7", "2,5,8", "3,6,9",
                                           "1,5,9", "2,6,7", "3,4,8", "1,6,8", "2,4,9", "3,5,7"};

std::string numbered(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += std::to_string(i + 1) + "," + lines[i] + "\r\n";
    }
    return text;
}

TEST(WheelCommand, BuildGivesAWheelTheProgramReadsBackWithNoHoles) {
    const OutputFolder folder;
    const std::string out = folder.file("built.txt");
    const Outcome built =
        runAnyProgram({"--game", "3/9", "--build", "2/2", "--numbers", "1-9", "--out", out,
                       "--seconds", "5", "--seed", "7", "--threads", "1"});
    ASSERT_EQ(built.status, exitChecked) << built.err;
    EXPECT_EQ(built.err, "");
    const std::vector<std::string> lines = linesOf(fileContents(out));
    EXPECT_EQ(lines.size(), 12u);  // the search reaches the lower bound here
    EXPECT_NE(built.out.find("Lines: 0 before, 12 after (12 added)"), std::string::npos)
        << built.out;
    EXPECT_NE(built.out.find("Guarantee 2 if 2 after: holds (no hole)"), std::string::npos);
    EXPECT_NE(built.out.find("Lower bound: 12 lines (no wheel of this shape has fewer)"),
              std::string::npos);
    expectReadBackHolding(out);
}

// The request as runHeadlessWheel takes it, answered as a report.
WheelOptions fillTwoIfTwo(const std::string& file, const std::string& out) {
    WheelOptions options;
    static_cast<WheelRequest&>(options) = testing::fillTwoIfTwo(file, out);
    return options;
}

TEST(WheelCommand, FillKeepsTheLinesOfTheFileFirst) {
    const std::vector<std::string> given{"1,2,3", "4,5,6", "7,8,9"};
    const TempFile file(numbered(given));
    const OutputFolder folder;
    const std::string out = folder.file("filled.txt");
    const Outcome filled = runAnyProgram({"--game", "3/9", "--fill", "2/2", file.path(), "--out",
                                          out, "--seconds", "0.3", "--threads", "1", "--json"});
    ASSERT_EQ(filled.status, exitChecked) << filled.err;
    const std::vector<std::string> lines = linesOf(fileContents(out));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), given);
    EXPECT_NE(filled.out.find("\"linesBefore\": 3"), std::string::npos) << filled.out;
    EXPECT_NE(filled.out.find("\"holesAfter\": 0"), std::string::npos);
    EXPECT_EQ(filled.out.find("\"holesBefore\": 0"), std::string::npos);
    expectReadBackHolding(out);
}

// On a terminal every phase shows in its own words, in its order (a trim's counting of
// the file's lines apart from the search), and the line is wiped before the answer; the
// answer gives each phase's seconds.
TEST(WheelCommand, EveryPhaseShowsOnATerminalAndHasItsSeconds) {
    const TempFile file(numbered({"1,2,3", "4,5,6", "7,8,9"}));
    const OutputFolder folder;
    const AnyGameChoice rules{3, 9, 2, defaultPassSizes(3, 2)};
    const AnyGame game(rules);
    struct Case {
        wheel::WheelTask task;
        bool json;
        const char* search;  // how the search's phase starts, before its progress
    };
    const Case cases[] = {
        {wheel::WheelTask::fill, false, "\rsearching..."},
        {wheel::WheelTask::fill, true, "\rsearching..."},
        {wheel::WheelTask::trim, false, "\rcounting the draws 3 lines cover..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wheelTaskName(c.task)) + (c.json ? ", JSON" : ", report"));
        AnyGameAnalysisStore store(game);
        WheelOptions options = fillTwoIfTwo(file.path(), folder.file("filled.txt"));
        options.task = c.task;
        options.json = c.json;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(runHeadlessWheel(game.game(), options, store, HeadlessStreams{out, err, true}),
                  exitChecked)
            << err.str();
        const std::string shown = err.str();
        std::size_t at = 0;
        for (const char* phase : {"\rreading the file...", "\rjudging 3 lines exactly...", c.search,
                                  "\rlines ", "\rthe game's passes", "\rwriting "}) {
            const std::size_t found = shown.find(phase, at);
            ASSERT_NE(found, std::string::npos) << phase << " after " << at << " in " << shown;
            at = found;
        }
        EXPECT_EQ(shown.back(), '\r');  // wiped, the answer starts at the line's start
        if (c.json) {
            const nlohmann::json answer = nlohmann::json::parse(out.str());
            for (const char* phase : {"reading", "search", "judging", "writing"}) {
                EXPECT_GE(answer["phaseSeconds"][phase].get<double>(), 0.0) << phase;
            }
            EXPECT_EQ(answer["judgingThreads"], 1);  // the --threads given
        } else {
            EXPECT_NE(out.str().find("\nPhases: reading "), std::string::npos) << out.str();
        }
    }
}

// The game's passes over the wheel's numbers, before and after, as the analysis counts
// them: the numbers of --numbers that no line uses yet count, and a wheel of scattered
// numbers is judged over those numbers, not over 1 to the highest.
TEST(WheelCommand, ReportGivesEveryPassBeforeAndAfterOverTheWheelsNumbers) {
    struct Case {
        std::string game;
        std::vector<std::string> lines;
        std::vector<std::string> extra;  // options besides the file
        std::string before;              // "j:guarantee:holes" per pass, holes below 2
    };
    const std::vector<Case> cases{
        // Three disjoint lines: a pair or a triple across them meets a line in 1 only.
        {"3/9", {"1,2,3", "4,5,6", "7,8,9"}, {}, "3:1:27 2:1:27"},
        // Three numbers no line holds: {10,11,12} meets none; 136 of the 220 triples miss.
        {"3/12", {"1,2,3", "4,5,6", "7,8,9"}, {"--numbers", "10-12"}, "3:0:136 2:0:57"},
        // Four numbers spread to 20: every triple holds a pair of the line.
        {"3/20", {"5,10,15"}, {"--numbers", "20"}, "3:2:0 2:1:3"},
    };
    for (const Case& c : cases) {
        const TempFile file(numbered(c.lines));
        const OutputFolder folder;
        std::vector<std::string> args{"--game", c.game, "--fill", "2/2", file.path(), "--json"};
        args.insert(args.end(),
                    {"--out", folder.file("filled.txt"), "--seconds", "0.5", "--threads", "1"});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome filled = runAnyProgram(args);
        ASSERT_EQ(filled.status, exitChecked) << c.game << filled.err;
        const auto json = filled.json();
        EXPECT_EQ(json["holeLevel"], 2);
        std::ostringstream before;
        for (const auto& pass : json["passesBefore"]) {
            before << (before.tellp() > 0 ? " " : "") << pass["size"] << ':' << pass["guarantee"]
                   << ':' << pass["holes"];
        }
        EXPECT_EQ(before.str(), c.before) << c.game;
        ASSERT_EQ(json["passesAfter"].size(), 2u) << c.game;
        for (const auto& pass : json["passesAfter"]) {
            EXPECT_GE(pass["guarantee"], 2) << c.game << " pass " << pass["size"];
            EXPECT_EQ(pass["holes"], 0) << c.game << " pass " << pass["size"];
        }
    }

    // The text says the same in the analysis's words; a build has no "before".
    const OutputFolder folder;
    const Outcome built = runAnyProgram({"--game", "3/9", "--build", "2/2", "--numbers", "1-9",
                                         "--out", folder.file("built.txt"), "--threads", "1"});
    ASSERT_EQ(built.status, exitChecked) << built.err;
    EXPECT_NE(built.out.find("\nPasses after: 2 if 3, 2 if 2 (holes below 2: 0, 0)\n"),
              std::string::npos)
        << built.out;
    EXPECT_EQ(built.out.find("Passes before"), std::string::npos) << built.out;
}

// A line of the file that is no line of the game is named, in the reader's words, in the
// report and in the JSON; a read as a stream of fields knows no lines to name, and a build
// reads no file.
TEST(WheelCommand, TheSkippedLinesOfTheFileAreNamed) {
    const TempFile file("1,1,2,3\r\n2,1,2,99\r\n3,4,5,6\r\n4,7,8,9\r\n");
    const OutputFolder folder;
    const std::string out = folder.file("filled.txt");
    const std::vector<std::string> fill{"--game",    "3/9",       "--fill", "2/2",
                                        file.path(), "--out",     out,      "--seconds",
                                        "0.2",       "--threads", "1"};
    const std::string warning = "\nwarning: 1 line was skipped: line 2: 99 is above 9.\n";

    const Outcome report = runAnyProgram(fill);
    ASSERT_EQ(report.status, exitChecked) << report.err;
    EXPECT_NE(report.out.find("\nRead: " + file.path() + warning + "Written: "), std::string::npos)
        << report.out;

    struct Case {
        const char* name;
        std::vector<std::string> args;
        nlohmann::json skipped;  // null: the key holds null; discarded: there is no key
    };
    std::vector<std::string> json = fill;
    json.push_back("--json");
    std::vector<std::string> stream = json;
    stream.push_back("--field-stream");
    const std::vector<std::string> build{"--game",    "3/9",   "--build", "2/2",       "--numbers",
                                         "1-9",       "--out", out,       "--seconds", "0.2",
                                         "--threads", "1",     "--json"};
    const Case cases[] = {
        {"by lines", json,
         nlohmann::json::parse(
             R"({"count":1,"lines":[{"line":2,"why":"line 2: 99 is above 9"}]})")},
        {"as a stream of fields", stream, nullptr},
        {"build", build, nlohmann::json::value_t::discarded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome ran = runAnyProgram(c.args);
        ASSERT_EQ(ran.status, exitChecked) << ran.err;
        const nlohmann::json answer = nlohmann::json::parse(ran.out);
        if (c.skipped.is_discarded()) {
            EXPECT_FALSE(answer.contains("skippedLines")) << ran.out;
        } else {
            EXPECT_EQ(answer.at("skippedLines"), c.skipped) << ran.out;
        }
    }
    std::vector<std::string> streamReport = fill;
    streamReport.push_back("--field-stream");
    EXPECT_EQ(runAnyProgram(streamReport).out.find("warning:"), std::string::npos);
}

TEST(WheelCommand, TrimOfADoubledDesignGivesTheDesignBackInItsOrder) {
    std::vector<std::string> doubled = affinePlane;
    doubled.insert(doubled.end(), affinePlane.begin(), affinePlane.end());
    const TempFile file(numbered(doubled));
    const OutputFolder folder;
    const std::string out = folder.file("trimmed.txt");
    const Outcome trimmed = runAnyProgram({"--game", "3/9", "--trim", "2/2", file.path(), "--out",
                                           out, "--seconds", "0.3", "--threads", "1"});
    ASSERT_EQ(trimmed.status, exitChecked) << trimmed.err;
    const std::vector<std::string> lines = linesOf(fileContents(out));
    EXPECT_EQ(lines.size(), affinePlane.size());
    EXPECT_NE(trimmed.out.find("(12 removed)"), std::string::npos) << trimmed.out;
    // The kept lines in the order the file had them.
    std::size_t next = 0;
    for (const std::string& line : lines) {
        while (next < doubled.size() && doubled[next] != line) {
            ++next;
        }
        ASSERT_LT(next, doubled.size()) << line << " is out of the file's order";
        ++next;
    }
    expectReadBackHolding(out);
}

TEST(WheelCommand, ARequestThatCannotBeMetIsOneSentenceAndStatusTwo) {
    const OutputFolder folder;
    const std::string out = folder.file("never.txt");
    const std::vector<std::vector<std::string>> requests{
        {"--game", "3/9", "--build", "4/4", "--numbers", "1-9", "--out", out},   // T above K
        {"--game", "3/9", "--build", "2/10", "--numbers", "1-9", "--out", out},  // M above numbers
        {"--game", "3/9", "--build", "2x2", "--numbers", "1-9", "--out", out},
        {"--game", "3/9", "--build", "3/2", "--numbers", "1-9", "--out", out},
        {"--game", "3/9", "--build", "2/2", "--out", out},
        {"--game", "3/9", "--build", "2/2", "--numbers", "1-12", "--out", out},
        {"--game", "3/9", "--build", "2/2", "--numbers", "1-9"},
        {"--game", "3/9", "--fill", "2/2", "--out", out},
        {"--build", "2/2", "--numbers", "1-9", "--out", out},
    };
    for (const std::vector<std::string>& request : requests) {
        const Outcome refused = runAnyProgram(request);
        EXPECT_EQ(refused.status, exitWrongUse) << request[3];
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        EXPECT_TRUE(refused.err.ends_with(".\n")) << refused.err;
    }
    EXPECT_TRUE(folder.names().empty());

    const Outcome help = runAnyProgram({"--game", "3/9", "--build", "2/2", "--help"});
    EXPECT_EQ(help.status, exitChecked);
    EXPECT_NE(help.out.find("--build T/M"), std::string::npos);
}

// The clock ends the first wheel line by line before it holds: no wheel is written, the
// sentence says why, and the status is one of its own. The bound is far below what any
// machine takes, so a slow one only makes it surer. The seconds are echoed as a player
// writes them, however they were typed.
TEST(WheelCommand, NoWheelHoldingInTheTimeGivenIsOneSentenceAndItsOwnStatus) {
    const TempFile file(numbered({"1,2,3,4,5,6"}));
    const OutputFolder folder;
    const std::string out = folder.file("wheel.txt");
    std::ofstream(out, std::ios::binary) << "an older wheel\r\n";
    struct Case {
        const char* threads;
        const char* seconds;  // as typed
    };
    for (const Case& c : {Case{"1", "0.000001"}, Case{"3", "0.000001"}, Case{"1", "1e-6"},
                          Case{"1", "0.0000010"}}) {
        SCOPED_TRACE(std::string(c.threads) + " threads, --seconds " + c.seconds);
        const Outcome cut =
            runAnyProgram({"--game", "6/49", "--fill", "3/4", file.path(), "--numbers", "1-30",
                           "--out", out, "--seconds", c.seconds, "--threads", c.threads});
        EXPECT_EQ(cut.status, exitNoWheelInTime) << cut.err;
        EXPECT_EQ(cut.out, "");
        EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
        EXPECT_EQ(cut.err.rfind("sysproof-any: no wheel holding 3 if 4 was found in the time given "
                                "(--seconds 0.000001); the best so far misses ",
                                0),
                  0u)
            << cut.err;
        EXPECT_EQ(fileContents(out), "an older wheel\r\n");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});
    }
}

// A file of many buffers that the clock cuts off while it is read: nothing is written, the
// sentence names the file and the seconds, and the status is that of no wheel in time.
TEST(WheelCommand, AReadTheClockCutsShortIsOneSentenceAndNothingWritten) {
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) {
        lines.push_back(std::to_string(1 + i % 7) + "," + std::to_string(8 + i % 5) + ",13,14,15," +
                        std::to_string(16 + i % 30));
    }
    const TempFile file(numbered(lines));
    ASSERT_GT(fileContents(file.path()).size(), 4 * systemFileBufferSize);
    const OutputFolder folder;
    const std::string out = folder.file("wheel.txt");
    std::ofstream(out, std::ios::binary) << "an older wheel\r\n";
    for (const char* task : {"--fill", "--trim"}) {
        SCOPED_TRACE(task);
        const Outcome cut = runAnyProgram({"--game", "6/49", task, "3/4", file.path(), "--out", out,
                                           "--seconds", "0.000001", "--threads", "1"});
        EXPECT_EQ(cut.status, exitNoWheelInTime) << cut.err;
        EXPECT_EQ(cut.out, "");
        EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
        EXPECT_EQ(cut.err.rfind("sysproof-any: \"", 0), 0u) << cut.err;
        EXPECT_TRUE(cut.err.ends_with(
            "\" could not be read to its end in the time given (--seconds 0.000001), so nothing "
            "was written. More seconds may read it.\n"))
            << cut.err;
        EXPECT_EQ(fileContents(out), "an older wheel\r\n");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});
    }
}

TEST(WheelCommand, AnExistingOutputIsReplacedOnlyWhole) {
    const TempFile file(numbered({"1,2,3", "4,5,6", "7,8,9"}));
    const OutputFolder folder;
    const std::string out = folder.file("wheel.txt");
    std::ofstream(out, std::ios::binary) << "an older wheel\r\n";

    // A search that loses a line of the file is refused: nothing written, its own status.
    const AnyGameChoice rules{3, 9, 2, defaultPassSizes(3, 2)};
    const AnyGame game(rules);
    AnyGameAnalysisStore store(game);
    const WheelOptions options = fillTwoIfTwo(file.path(), out);
    std::ostringstream sink;
    std::ostringstream err;
    EXPECT_EQ(runHeadlessWheel(game.game(), options, store, HeadlessStreams{sink, err, false},
                               testing::losesALine),
              exitWheelRefused);
    EXPECT_NE(err.str().find("refused to write the wheel found"), std::string::npos) << err.str();
    EXPECT_EQ(fileContents(out), "an older wheel\r\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});

    // The file read is never the output.
    const std::string before = fileContents(file.path());
    const Outcome overInput =
        runAnyProgram({"--game", "3/9", "--fill", "2/2", file.path(), "--out", file.path()});
    EXPECT_EQ(overInput.status, exitWrongUse);
    EXPECT_EQ(fileContents(file.path()), before);

    // A wheel that holds takes the older one's place whole.
    const Outcome filled = runAnyProgram({"--game", "3/9", "--fill", "2/2", file.path(), "--out",
                                          out, "--seconds", "0.2", "--threads", "1"});
    ASSERT_EQ(filled.status, exitChecked) << filled.err;
    EXPECT_EQ(fileContents(out).find("an older wheel"), std::string::npos);
    expectReadBackHolding(out);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"wheel.txt"});
}

TEST(WheelCommand, NumberListsTakeRangesAndSingleNumbersInAnyOrder) {
    EXPECT_EQ(parseNumberList("1-3,7,2"), (std::vector<std::int32_t>{1, 2, 3, 7}));
    EXPECT_EQ(parseNumberList("49"), std::vector<std::int32_t>{49});
    for (const char* wrong : {"", "3-1", "0", "a", "1,,2", "1-", "-4", "1-3,"}) {
        EXPECT_TRUE(parseNumberList(wrong).empty()) << wrong;
    }
}

template <class P>
class BuiltInWheelCommand : public ::testing::Test {};
TYPED_TEST_SUITE(BuiltInWheelCommand, testing::Games);

// The built-in programs build through their own store and judge: every K+1 of K+2
// numbers meet a line in K numbers.
TYPED_TEST(BuiltInWheelCommand, BuildsAWheelThatItsAnalysisFindsHolding) {
    using P = TypeParam;
    constexpr int k = P::pickSize;
    const OutputFolder folder;
    const std::string out = folder.file("built.txt");
    SmallStore<P> small;
    SteppingProcess process;
    const auto run = [&](const std::vector<std::string>& args) {
        std::ostringstream stdOut;
        std::ostringstream stdErr;
        const int status = runCommandLine(
            gameOf<P>(), args, [&]() -> GameStore* { return &small.gameStore; }, process,
            HeadlessStreams{stdOut, stdErr, false});
        return Outcome{status, stdOut.str(), stdErr.str()};
    };
    const std::string guarantee = std::to_string(k) + "/" + std::to_string(k);
    const Outcome built = run({"--build", guarantee, "--numbers", "1-" + std::to_string(k + 2),
                               "--out", out, "--seconds", "2", "--threads", "1", "--json"});
    ASSERT_EQ(built.status, exitChecked) << built.err;
    EXPECT_NE(built.out.find("\"holesAfter\": 0"), std::string::npos) << built.out;
    const Outcome judged = run({"--analyze", out, "--claim", guarantee});
    EXPECT_EQ(judged.status, exitChecked) << judged.err;
    const Outcome tooMany = run({"--build", std::to_string(k + 1) + "/" + std::to_string(k + 1),
                                 "--numbers", "1-20", "--out", folder.file("no.txt")});
    EXPECT_EQ(tooMany.status, exitWrongUse);
}

}  // namespace
}  // namespace sysproof
