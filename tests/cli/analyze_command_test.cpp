// `--analyze` as a user runs it: the answers of both engines, the holes file and the
// web page, and the outputs that cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/analyze_figures.h"
#include "cli/analyze_run.h"
#include "cli/command_line.h"
#include "core/any_game.h"
#include "core/lottery_profile.h"
#include "session/any_game_session.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using Json = nlohmann::ordered_json;
using testing::crlfLines;
using testing::exampleFile;
using testing::fileContents;
using testing::Outcome;
using testing::OutputFolder;
using testing::runAnyProgram;
using testing::runProgram;
using testing::TempFile;

template <class P>
class AnalyzeCommand : public ::testing::Test {};
TYPED_TEST_SUITE(AnalyzeCommand, testing::Games);

// Both engines give the same JSON and the same holes file; the page is self-contained.
TYPED_TEST(AnalyzeCommand, EnginesAgreeOnEveryOutput) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    OutputFolder folder;
    std::string answers[2];
    std::string holes[2];
    for (const std::string engine : {"reference", "fast"}) {
        const bool fast = engine == "fast";
        const std::string csv = folder.file(engine + ".csv");
        const std::string page = folder.file(engine + ".html");
        const Outcome outcome = runProgram<P>({"--analyze", system.path(), "--json", "--engine",
                                               engine, "--holes", csv, "--report", page});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        answers[fast] = outcome.out;
        holes[fast] = fileContents(csv);
        const std::string html = fileContents(page);
        EXPECT_NE(html.find("<svg"), std::string::npos);
        EXPECT_EQ(html.find("http"), std::string::npos) << "the page names a network address";
        EXPECT_EQ(html.find("<script"), std::string::npos);
    }
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(holes[0], holes[1]);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"fast.csv", "fast.html", "reference.csv",
                                                        "reference.html"}));

    const Json json = Json::parse(answers[1]);
    EXPECT_EQ(json["game"], P::gameLabel);
    EXPECT_EQ(json["lineCount"], 3);
    EXPECT_EQ(json["holeLevel"], P::prizeFloor);
    // The numbers the example lines use; 6, 16 and 19 are in two of them.
    const std::vector<int> used =
        P::pickSize == 7
            ? std::vector<int>{3, 4, 5, 6, 7, 8, 9, 11, 16, 17, 19, 22, 23, 27, 29, 30, 34, 38}
            : std::vector<int>{3, 4, 5, 6, 7, 8, 9, 11, 16, 17, 19, 22, 23, 27, 29};
    EXPECT_EQ(json["numbers"].get<std::vector<int>>(), used);
    EXPECT_EQ(json["numberCounts"][3], 2);  // 6
    ASSERT_EQ(json["passes"].size(), 3u);
    std::int64_t holeRows = 0;
    for (const Json& pass : json["passes"]) {
        holeRows += pass["holes"].get<std::int64_t>();
        std::int64_t total = 0;
        for (const Json& count : pass["bestHit"]) {
            total += count.get<std::int64_t>();
        }
        EXPECT_EQ(total, pass["subsets"].get<std::int64_t>());
    }
    // The header, then one row per hole of every pass.
    EXPECT_EQ(static_cast<std::int64_t>(std::count(holes[1].begin(), holes[1].end(), '\n')),
              holeRows + 1);
    const std::string header =
        P::passSizes[0] == 7 ? "size,n1,n2,n3,n4,n5,n6,n7\r\n" : "size,n1,n2,n3,n4,n5,n6\r\n";
    EXPECT_EQ(holes[1].rfind(header, 0), 0u);
}

TYPED_TEST(AnalyzeCommand, OptionsReachTheAnalysis) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    const Outcome outcome = runProgram<P>(
        {"--analyze", system.path(), "--json", "--all-numbers", "--holes-below", "1"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["holeLevel"], 1);
    EXPECT_EQ(json["numbers"].size(), json["highestNumber"].get<std::size_t>());

    const Outcome report = runProgram<P>({"--analyze", system.path()});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("when all " + std::to_string(P::pickSize) +
                              " drawn numbers are among your "),
              std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("least used:"), std::string::npos);
}

TYPED_TEST(AnalyzeCommand, NoValidLineStillAnswers) {
    using P = TypeParam;
    const TempFile system(crlfLines({"header,a,b"}));
    const Outcome outcome = runProgram<P>({"--analyze", system.path(), "--json"});
    EXPECT_EQ(outcome.status, 1);
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["passes"], Json::array());
    EXPECT_EQ(json["numbers"], Json::array());
    EXPECT_EQ(json["skippedRecords"], 1);
}

// An output that cannot be written: one sentence, exit status 2, no answer, and no
// file left where it was to go or beside it. The other output is not made either.
TYPED_TEST(AnalyzeCommand, UnwritableOutputsLeaveNothingBehind) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    OutputFolder folder;
    const std::string missing = folder.file("no-such-folder/out");
    const std::string folderItself = folder.file("");
    struct Case {
        std::vector<std::string> outputs;
        std::string what;
    };
    const Case cases[] = {
        {{"--holes", missing + ".csv"}, "holes file"},
        {{"--report", missing + ".html"}, "report"},
        {{"--holes", folderItself}, "holes file"},
        {{"--holes", folder.file("fine.csv"), "--report", missing + ".html"}, "report"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--analyze", system.path()};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        const Outcome outcome = runProgram<P>(args);
        EXPECT_EQ(outcome.status, 2) << c.outputs.back();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(
            outcome.err.rfind(std::string(P::programName) + ": cannot write the " + c.what, 0), 0u)
            << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
        EXPECT_EQ(folder.names(), std::vector<std::string>{});
    }
}

TYPED_TEST(AnalyzeCommand, AnExistingOutputIsReplacedWhole) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    OutputFolder folder;
    const std::string csv = folder.file("holes.csv");
    std::ofstream(csv) << std::string(100000, 'x');
    ASSERT_EQ(runProgram<P>({"--analyze", system.path(), "--holes", csv}).status, 0);
    EXPECT_EQ(fileContents(csv).find('x'), std::string::npos);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"holes.csv"});
}

}  // namespace
}  // namespace sysproof

namespace sysproof {
namespace {

// "--claim T/M": the verdict first, in the JSON and on the page, exit 0 when it holds and
// 1 when it fails; a claim the analysis cannot state is refused in one sentence.
TYPED_TEST(AnalyzeCommand, ClaimIsJudgedFirstAndSetsTheExitStatus) {
    using P = TypeParam;
    constexpr int K = P::pickSize;
    // The example lines guarantee 2 whatever the pass (3 if 7 in the 7/39 game).
    const TempFile system(exampleFile<P>());
    const std::string m = std::to_string(K - 1);
    struct Case {
        std::string claim;
        int status;
        std::string firstLine;  // the report's, or the sentence on stderr
    };
    const std::vector<Case> cases = {
        {"2/" + m, 0, "2 if " + m + " PASSED"},
        {"1/" + m, 0, "1 if " + m + " PASSED"},
        {"3/" + m, 1, "3 if " + m + " FAILED"},
        {std::to_string(K + 1) + "/" + std::to_string(K + 1), 2,
         std::string(P::programName) + ": --claim takes T/M"},
        {"3/2", 2, std::string(P::programName) + ": --claim takes T/M"},
        {"4", 2, std::string(P::programName) + ": --claim takes T/M"},
        {"1/" + std::to_string(K - 3), 2,
         std::string(P::programName) + ": --claim 1/" + std::to_string(K - 3) +
             " cannot be judged: the analysis runs passes of " + std::to_string(K) + ", " + m +
             " and " + std::to_string(K - 2) + " drawn numbers (see " +
             std::string(P::programName) + " --help)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claim);
        OutputFolder folder;
        const std::string page = folder.file("page.html");
        const Outcome text =
            runProgram<P>({"--analyze", system.path(), "--claim", c.claim, "--report", page});
        EXPECT_EQ(text.status, c.status) << text.err;
        if (c.status == 2) {
            EXPECT_EQ(text.out, "");
            EXPECT_EQ(text.err.rfind(c.firstLine, 0), 0u) << text.err;
            EXPECT_EQ(text.err.find('\n'), text.err.size() - 1) << "one sentence";
            EXPECT_EQ(folder.names(), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(text.out.substr(0, text.out.find('\n')), c.firstLine);
        EXPECT_NE(fileContents(page).find(">" + c.firstLine + "</p>"), std::string::npos);
        const Outcome json =
            runProgram<P>({"--analyze", system.path(), "--claim", c.claim, "--json"});
        EXPECT_EQ(json.status, c.status);
        const Json claim = Json::parse(json.out)["claim"];
        EXPECT_EQ(claim["holds"], c.status == 0);
        EXPECT_EQ(claim["verdict"], c.firstLine);
    }
    // Without --claim the key is there, null.
    const Outcome plain = runProgram<P>({"--analyze", system.path(), "--json"});
    EXPECT_TRUE(Json::parse(plain.out)["claim"].is_null());
}

// Read as a stream of fields, a ticket list without combination numbers reads as records
// off their lines: the analysis says so in the text, the JSON and a box at the top of the
// page, above any verdict, and says that the verdicts describe only the lines read.
TEST(AnalyzeWarnings, RecordsReadWrongAreNeverShownAsRight) {
    using P = Lotto7of39;
    // The first record takes the first line and the next line's first number: the one
    // valid line. Every later record runs across two lines and is skipped.
    const TempFile tickets(crlfLines(
        {"1,5,9,13,17,21,25", "30,2,6,10,14,18,22", "4,6,9,12,18,25,31", "2,3,5,7,11,13,17",
         "6,10,14,20,24,28,32", "5,9,16,22,26,30,33", "8,15,17,29,35,36,37"}));
    OutputFolder folder;
    const std::string page = folder.file("tickets.html");
    const Outcome text =
        runProgram<P>({"--analyze", tickets.path(), "--report", page, "--field-stream"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string shape =
        "Most lines of this file hold 7 numbers and no combination number, so every record "
        "runs into the next line: start each line with its combination number, as in "
        "\"1,3,6,7,9,16,27,34\".";
    for (const std::string& warning :
         {std::string("warning: 6 records do not start at the beginning of a line, the first on "
                      "line 2;"),
          "warning: " + shape,
          std::string("warning: 6 records were skipped: every verdict below describes only the "
                      "1 line read")}) {
        EXPECT_NE(text.out.find(warning), std::string::npos) << warning << "\n" << text.out;
    }
    EXPECT_LT(text.out.find("warning:"), text.out.find(" if 7 PASSED"));

    const Json json =
        Json::parse(runProgram<P>({"--analyze", tickets.path(), "--json", "--field-stream"}).out);
    EXPECT_EQ(json["misalignedRecords"]["count"], 6);
    EXPECT_EQ(json["misalignedRecords"]["firstLine"], 2);
    EXPECT_EQ(json["likelyShape"], shape);
    EXPECT_EQ(json["warnings"].size(), 3u);

    const std::string html = fileContents(page);
    const std::size_t box = html.find("<div class=\"warnings\"");
    ASSERT_NE(box, std::string::npos);
    EXPECT_LT(box, html.find("class=\"summary\""));
    EXPECT_LT(box, html.find("PASSED"));
    EXPECT_NE(html.find(shape.substr(0, 40)), std::string::npos);

    // A clean file has no warning anywhere, and its JSON says so.
    const TempFile clean(exampleFile<P>());
    const std::string cleanPage = folder.file("clean.html");
    const Outcome good = runProgram<P>({"--analyze", clean.path(), "--report", cleanPage});
    EXPECT_EQ(good.out.find("warning"), std::string::npos) << good.out;
    EXPECT_EQ(fileContents(cleanPage).find("class=\"warnings\""), std::string::npos);
    const Json cleanJson = Json::parse(runProgram<P>({"--analyze", clean.path(), "--json"}).out);
    EXPECT_EQ(cleanJson["misalignedRecords"]["count"], 0);
    EXPECT_TRUE(cleanJson["likelyShape"].is_null());
    EXPECT_EQ(cleanJson["warnings"], Json::array());
}

// One line of the game: every count is one, and the words are singular.
TYPED_TEST(AnalyzeCommand, OneOfAnythingIsSingular) {
    using P = TypeParam;
    const TempFile system(crlfLines({std::string(P::exampleLines[0])}));
    OutputFolder folder;
    const std::string page = folder.file("one.html");
    const Outcome text = runProgram<P>({"--analyze", system.path(), "--report", page});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string k = std::to_string(P::pickSize);
    for (const std::string& words :
         {std::string(", 1 line: "), "1 set of " + k + " of your " + k + " numbers",
          std::string("(1 line)")}) {
        EXPECT_NE(text.out.find(words), std::string::npos) << words << "\n" << text.out;
    }
    EXPECT_EQ(text.out.find(" 1 lines"), std::string::npos);
    EXPECT_EQ(text.out.find(" 1 sets"), std::string::npos);
    const std::string html = fileContents(page);
    EXPECT_NE(html.find("1 line, highest number"), std::string::npos);
    EXPECT_NE(html.find("0 skipped records"), std::string::npos);
    EXPECT_NE(html.find("<title>" + std::filesystem::path(system.path()).filename().string() +
                        "</title>"),
              std::string::npos);
}

// Every line of the page that tells what a quick --fill did.
std::vector<std::string> fillLines(const std::string& html) {
    std::vector<std::string> found;
    for (std::size_t at = html.find("<p class=\"fill\">"); at != std::string::npos;
         at = html.find("<p class=\"fill\">", at + 1)) {
        found.push_back(html.substr(at, html.find("</p>", at) - at));
    }
    return found;
}

// A pass with holes is answered on the page by what a quick --fill of the hole level
// added, alike on every run; a pass without holes is not, and a wheel over too many sets
// is given the command instead of a run.
TEST(AnalysisPage, TellsWhatAQuickFillAddedToClosePassesWithHoles) {
    const OutputFolder folder;
    // Three lines that share no pair: 27 pairs of 1..9 are holes, and the fewest lines
    // that meet every pair are 12, which the run reaches.
    const TempFile three(crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9"}));
    std::vector<std::string> fills[2];
    for (int run = 0; run < 2; ++run) {
        const std::string page = folder.file("three" + std::to_string(run) + ".html");
        const Outcome outcome =
            runAnyProgram({"--game", "3/9", "--analyze", three.path(), "--report", page});
        ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
        fills[run] = fillLines(fileContents(page));
    }
    ASSERT_EQ(fills[0].size(), 2u);  // passes of 3 and of 2, both with holes
    EXPECT_NE(fills[0][1].find("<code>--fill 2/2</code> (one thread, seed 1) added 9 lines"),
              std::string::npos)
        << fills[0][1];
    EXPECT_EQ(fills[0], fills[1]);

    // The 12 lines themselves: no hole, no line about a fill.
    const TempFile plane(
        crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9", "4,1,4,7", "5,2,5,8", "6,3,6,9", "7,1,5,9",
                   "8,2,6,7", "9,3,4,8", "10,1,6,8", "11,2,4,9", "12,3,5,7"}));
    const std::string planePage = folder.file("plane.html");
    ASSERT_EQ(
        runAnyProgram({"--game", "3/9", "--analyze", plane.path(), "--report", planePage}).status,
        exitChecked);
    EXPECT_TRUE(fillLines(fileContents(planePage)).empty());

    // Seven lines over 1..35: the passes of 5 and 4 have too many sets for a quick run.
    const TempFile groups(
        crlfLines({"1,1,2,3,4,5", "2,6,7,8,9,10", "3,11,12,13,14,15", "4,16,17,18,19,20",
                   "5,21,22,23,24,25", "6,26,27,28,29,30", "7,31,32,33,34,35"}));
    const std::string groupsPage = folder.file("groups.html");
    ASSERT_EQ(runAnyProgram({"--game", "5/35", "--analyze", groups.path(), "--report", groupsPage})
                  .status,
              exitChecked);
    const std::vector<std::string> told = fillLines(fileContents(groupsPage));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].find("<code>--fill 3/5</code> adds the lines that close them (too many"),
              std::string::npos)
        << told[0];
    EXPECT_NE(told[1].find("<code>--fill 3/4</code> adds the lines"), std::string::npos);
    EXPECT_NE(told[2].find("A quick run of <code>--fill 3/3</code>"), std::string::npos);
}

// The text a data: link of the page carries, its %XX undone.
std::string dataLinkText(const std::string& html, std::size_t from) {
    const std::string start = "href=\"data:text/plain;charset=utf-8,";
    const std::size_t at = html.find(start, from);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t begin = at + start.size();
    const std::string encoded = html.substr(begin, html.find('"', begin) - begin);
    std::string text;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            text += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += encoded[i];
        }
    }
    return text;
}

// The lines a quick fill added are on the page, numbered on from the file's, and its link
// saves the whole filled wheel as a system file (the file's lines first, numbered, CR LF)
// that holds the guarantee when it is read back.
TEST(AnalysisPage, ShowsTheLinesAQuickFillAddedAndSavesTheFilledWheel) {
    const OutputFolder folder;
    const TempFile three(crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9"}));
    const std::string page = folder.file("three.html");
    ASSERT_EQ(runAnyProgram({"--game", "3/9", "--analyze", three.path(), "--report", page}).status,
              exitChecked);
    const std::string html = fileContents(page);
    // The pass of 2 is the second with holes: its fill of 2/2 added 9 lines.
    const std::size_t pass = html.find("<code>--fill 2/2</code>");
    ASSERT_NE(pass, std::string::npos);
    const std::size_t list = html.find("<ol class=\"lines added\" start=\"4\">", pass);
    ASSERT_NE(list, std::string::npos);
    const std::string items = html.substr(list, html.find("</ol>", list) - list);
    std::vector<std::string> shown;
    for (std::size_t at = items.find("<li>"); at != std::string::npos;
         at = items.find("<li>", at + 1)) {
        shown.push_back(items.substr(at + 4, items.find("</li>", at) - at - 4));
    }
    ASSERT_EQ(shown.size(), 9u);

    const std::string saved = dataLinkText(html, pass);
    const std::size_t link = html.find("<a download=\"", pass);
    ASSERT_NE(link, std::string::npos);
    const std::string name =
        std::filesystem::path(three.path()).stem().string() + "-filled-2if2.txt";
    EXPECT_EQ(html.substr(link, name.size() + 14), "<a download=\"" + name + "\"");
    // Each line numbered from 1 and ended by CR LF, the last one too.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < saved.size();) {
        const std::size_t end = saved.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line not ended by CR LF: " << saved;
        const std::string line = saved.substr(start, end - start);
        const std::string number = std::to_string(lines.size() + 1) + ",";
        ASSERT_EQ(line.rfind(number, 0), 0u) << line;
        lines.push_back(line.substr(number.size()));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 12u) << saved;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"1,2,3", "4,5,6", "7,8,9"}));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::string numbers = shown[i];
        numbers.erase(std::remove(numbers.begin(), numbers.end(), ' '), numbers.end());
        EXPECT_EQ(lines[i + 3], numbers) << "the page shows the saved wheel's line " << i + 4;
    }

    const std::string back = folder.file("filled.txt");
    std::ofstream(back, std::ios::binary) << saved;
    const Outcome judged = runAnyProgram({"--game", "3/9", "--analyze", back, "--claim", "2/2"});
    EXPECT_EQ(judged.status, exitChecked) << judged.out << judged.err;
}

// A failed claim names the sets that break it, whatever --holes-below is: three lines
// that share no number, {1,2,3} {4,5,6} {7,8,9}, hold no 2 of a triple that takes one
// number from each line, the 27 sets 1,4,7 1,4,8 ... 3,6,9; with a fourth such line over
// 10..12, every triple but the four lines breaks "3 if 3": 216 sets, more than the JSON
// lists. A claim that holds names none.
TEST(AnalysisClaim, AFailedClaimListsTheSetsThatBreakIt) {
    const OutputFolder folder;
    const TempFile three(crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9"}));
    const TempFile four(crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9", "4,10,11,12"}));
    std::vector<std::vector<std::int32_t>> across;
    for (const int a : {1, 2, 3}) {
        for (const int b : {4, 5, 6}) {
            for (const int c : {7, 8, 9}) {
                across.push_back({a, b, c});
            }
        }
    }
    struct Case {
        const char* name;
        const TempFile* file;
        std::string game;
        std::string claim;
        std::vector<std::string> extra;
        std::int64_t count;
        std::size_t inJson;
    };
    const std::vector<Case> cases = {
        {"holes at the claim's level", &three, "3/9", "2/3", {}, 27, 27},
        {"holes below another level", &three, "3/9", "2/3", {"--holes-below", "1"}, 27, 27},
        {"holes below a higher level", &three, "3/9", "2/3", {"--holes-below", "3"}, 27, 27},
        {"more sets than the JSON lists", &four, "3/12", "3/3", {}, 216, 100},
        {"a claim that holds", &three, "3/9", "1/3", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--game",       c.game,    "--analyze",
                                      c.file->path(), "--claim", c.claim};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome text = runAnyProgram(args);
        args.push_back("--json");
        const Outcome json = runAnyProgram(args);
        const std::string page = folder.file(std::string(c.name) + ".html");
        args.back() = "--report";
        args.push_back(page);
        const Outcome paged = runAnyProgram(args);
        const int status = c.count > 0 ? exitClaimFailed : exitChecked;
        ASSERT_EQ(text.status, status) << text.err;
        ASSERT_EQ(json.status, status) << json.err;
        ASSERT_EQ(paged.status, status) << paged.err;

        const nlohmann::json claim = nlohmann::json::parse(json.out).at("claim");
        EXPECT_EQ(claim.at("breakingSets").get<std::int64_t>(), c.count);
        const auto listed =
            claim.at("firstBreakingSets").get<std::vector<std::vector<std::int32_t>>>();
        ASSERT_EQ(listed.size(), c.inJson);
        const std::string html = fileContents(page);
        if (c.count == 0) {
            EXPECT_EQ(text.out.find("Sets that break it"), std::string::npos) << text.out;
            EXPECT_EQ(html.find("class=\"breakers\""), std::string::npos);
            continue;
        }
        if (c.file == &three) {
            EXPECT_EQ(listed, across);
            EXPECT_NE(text.out.find("2 if 3 FAILED\nSets that break it: 27 (no line holds 2 of "
                                    "their 3 numbers): 1,4,7; 1,4,8; 1,4,9; 1,5,7; 1,5,8; 1,5,9; "
                                    "1,6,7; 1,6,8; 1,6,9; 2,4,7; ...\n"),
                      std::string::npos)
                << text.out;
        } else {
            // Lexicographic: 1,2,4 is the first triple that is not a line; the 54 of 1
            // and the 45 of 2 come before 3,4,5, the hundredth.
            EXPECT_EQ(listed.front(), (std::vector<std::int32_t>{1, 2, 4}));
            EXPECT_EQ(listed.back(), (std::vector<std::int32_t>{3, 4, 5}));
        }
        // The page lists every one of them, in the JSON's order.
        const std::size_t table = html.find("<table class=\"breakers\">");
        ASSERT_NE(table, std::string::npos);
        const std::string rows = html.substr(table, html.find("</table>", table) - table);
        std::int64_t listedOnPage = 0;
        for (std::size_t at = rows.find("<tr><td>"); at != std::string::npos;
             at = rows.find("<tr><td>", at + 1)) {
            ++listedOnPage;
        }
        EXPECT_EQ(listedOnPage, c.count);
        EXPECT_NE(
            rows.find("<tr><td>1</td><td>" + figures::holeText(listed.front()) + "</td></tr>"),
            std::string::npos);
    }
}

// A store that reads as any other and whose analysis is refused its memory.
class AnalysisRefusedStore final : public AnalysisStore {
  public:
    explicit AnalysisRefusedStore(const AnyGame& game) : store_(game) {}
    CheckRecord read(const std::string& path, ReadListener& listener) override {
        return store_.read(path, listener);
    }
    GameAnalysis analyzeLines(const LinesView& lines, std::int32_t highest, bool allNumbers,
                              const EngineOptions& options) const override {
        return store_.analyzeLines(lines, highest, allNumbers, options);
    }
    LinesView lines() const override { return store_.lines(); }
    std::int32_t highestNumber() const override { return store_.highestNumber(); }
    GameAnalysis analyze(bool, const EngineOptions&) const override { throw std::bad_alloc(); }

  private:
    AnyGameAnalysisStore store_;
};

// The memory of the analysis itself refused, after the file was read and every output
// made: one sentence naming the file, status 3, and no output replaced or left half made.
TEST(AnalysisMemory, RefusedIsStatusThreeInOneSentenceWithNothingWritten) {
    const TempFile system(crlfLines({"1,1,2,3", "2,4,5,6", "3,7,8,9"}));
    const OutputFolder folder;
    const std::string page = folder.file("page.html");
    std::ofstream(page, std::ios::binary) << "the page of last week\n";
    const AnyGame game(AnyGameChoice{3, 9, 2, defaultPassSizes(3, 2)});
    AnalysisRefusedStore store(game);
    AnalyzeOptions options;
    options.run.file = system.path();
    options.reportPath = page;
    options.holesPath = folder.file("holes.csv");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runHeadlessAnalysis(game.game(), options, store, HeadlessStreams{out, err, true}),
              exitStoreUnavailable);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "sysproof-any: the memory for the analysis of " + system.path() +
                             " cannot be had.\n");
    EXPECT_EQ(fileContents(page), "the page of last week\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"page.html"});
}

}  // namespace
}  // namespace sysproof
