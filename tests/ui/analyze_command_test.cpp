// `--analyze` as a user runs it: the answers of both engines, the holes file and the
// web page, and the outputs that cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "ui/headless/command_line.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using Json = nlohmann::ordered_json;
using testing::crlfLines;
using testing::exampleFile;
using testing::OutputFolder;
using testing::SmallStore;
using testing::SteppingProcess;
using testing::TempFile;

// Drives the `--analyze` command line in-process, once per game, and holds its exit status, its
// two text streams and the files it writes to what the example system must give. Each run goes
// through `runProgram`, which builds a fresh small store and stepping clock, so runs share nothing
// but the files on disk. The tests then parse the JSON answer, or read the written files back with
// `contents`, and compare. `OutputFolder::names` serves as the check that a run left exactly the
// expected files.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The store callback hands out a pointer into `small`, a local of this function, so the store
// lives only as long as the call; only the status and copied text leave it.
template <class P>
Outcome runProgram(const std::vector<std::string>& args) {
    SmallStore<P> small;
    SteppingProcess process;
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = runCommandLine<P>(
        args, [&]() -> SystemStore<P>* { return &small.store; }, process,
        HeadlessStreams{out, err, false});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Binary mode keeps line endings as written. A file that cannot be opened yields an empty string,
// not a failure, so a caller has to establish separately that the file exists.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        // Doubles as the array index below: false puts the reference engine's output in slot 0,
        // true puts the fast engine's in slot 1.
        const bool fast = engine == "fast";
        const std::string csv = folder.file(engine + ".csv");
        const std::string page = folder.file(engine + ".html");
        const Outcome outcome = runProgram<P>({"--analyze", system.path(), "--json", "--engine",
                                               engine, "--holes", csv, "--report", page});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        answers[fast] = outcome.out;
        holes[fast] = contents(csv);
        const std::string html = contents(page);
        EXPECT_NE(html.find("<svg"), std::string::npos);
        // Searches the whole page, so even an `xmlns` attribute holding a web address would fail
        // here, not just a link or a loaded resource.
        EXPECT_EQ(html.find("http"), std::string::npos) << "the page names a network address";
        EXPECT_EQ(html.find("<script"), std::string::npos);
    }
    EXPECT_EQ(answers[0], answers[1]);
    // Two missing files would also compare equal, both being empty; the folder listing and the
    // header row checked below rule that out.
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
    // `numberCounts` runs parallel to `numbers`, so index 3 is the fourth number used, not the
    // number 3.
    EXPECT_EQ(json["numberCounts"][3], 2);  // 6
    ASSERT_EQ(json["passes"].size(), 3u);
    std::int64_t holeRows = 0;
    for (const Json& pass : json["passes"]) {
        holeRows += pass["holes"].get<std::int64_t>();
        // `bestHit` is a histogram in which a subset is counted once, under its best hit, so its
        // entries must add up to the pass's number of subsets.
        std::int64_t total = 0;
        for (const Json& count : pass["bestHit"]) {
            total += count.get<std::int64_t>();
        }
        EXPECT_EQ(total, pass["subsets"].get<std::int64_t>());
    }
    // The header, then one row per hole of every pass.
    EXPECT_EQ(static_cast<std::int64_t>(std::count(holes[1].begin(), holes[1].end(), '\n')),
              holeRows + 1);
    // `rfind` with position 0 can match only at the start, which makes this a "begins with" test.
    EXPECT_EQ(holes[1].rfind(holeHeaderRow<P>(), 0), 0u);
}

TYPED_TEST(AnalyzeCommand, OptionsReachTheAnalysis) {
    using P = TypeParam;
    // The level 1 asked for replaces the default, which the test above shows to be the game's
    // `prizeFloor`. With `--all-numbers` the list is as long as the highest number, so unused
    // numbers are in it too.
    const TempFile system(exampleFile<P>());
    const Outcome outcome = runProgram<P>(
        {"--analyze", system.path(), "--json", "--all-numbers", "--holes-below", "1"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(json["holeLevel"], 1);
    EXPECT_EQ(json["numbers"].size(), json["highestNumber"].get<std::size_t>());

    // Without `--json` the same command prints a report in words; only two of its phrases are
    // checked, leaving the rest free to change.
    const Outcome report = runProgram<P>({"--analyze", system.path()});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("any " + std::to_string(P::pickSize) + " of your "),
              std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("least used:"), std::string::npos);
}

TYPED_TEST(AnalyzeCommand, NoValidLineStillAnswers) {
    using P = TypeParam;
    // The only record is a header, so it is counted as skipped and no line is left. The status is
    // 1, yet stdout must still be valid JSON with empty arrays.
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
    // In the last case the holes file could be written and only the report fails, which shows that
    // one bad output holds back both.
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
        // The unwritable path comes last in each case's outputs, so it labels the failure.
        EXPECT_EQ(outcome.status, 2) << c.outputs.back();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(
            outcome.err.rfind(std::string(P::programName) + ": cannot write the " + c.what, 0), 0u)
            << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
        // The folder is shared by all cases, so a file left by one would also fail those after it.
        EXPECT_EQ(folder.names(), std::vector<std::string>{});
    }
}

TYPED_TEST(AnalyzeCommand, AnExistingOutputIsReplacedWhole) {
    using P = TypeParam;
    const TempFile system(exampleFile<P>());
    OutputFolder folder;
    const std::string csv = folder.file("holes.csv");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the run. The old content is made long so that overwriting without truncating would leave a
    // tail of x's to find.
    std::ofstream(csv) << std::string(100000, 'x');
    ASSERT_EQ(runProgram<P>({"--analyze", system.path(), "--holes", csv}).status, 0);
    EXPECT_EQ(contents(csv).find('x'), std::string::npos);
    // Also shows that no intermediate file stays beside the replaced one.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"holes.csv"});
}

}  // namespace
}  // namespace sysproof
