/*
 * Runs the command-line check end to end for the 7/39 and 6/60 lottery games and compares exit
 * status, stdout, stderr and the JSON object with answers worked out by hand. Most tests write a
 * temporary file, pass its path to the program under a stepping clock and parse what comes back.
 * The expected pass results feed two comparisons: the passes array directly, and the window labels
 * through a grid built from the same data. The later tests cover wrong arguments, unreadable
 * files, a store that cannot be reserved, and the wording of the plain text report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/lottery_profile.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/control_ids.h"
#include "ui/estimate_label.h"
#include "ui/layout.h"

namespace sysproof {
namespace {

using Json = nlohmann::ordered_json;
using testing::crlfLines;
using testing::Outcome;
using testing::runProgram;
using testing::SmallStore;
using testing::SteppingProcess;
using testing::systemLine;
using testing::TempFile;

// Leaves the engine and thread count at their defaults, so the estimates expected from it are the
// fast engine's. The file must outlive the call only, since the outcome holds the captured output.
template <class P>
Outcome checkJson(const TempFile& file) {
    return runProgram<P>({"--check", file.path(), "--json"});
}

// Both ends are included, so numbers(9, 15) gives seven values. A last below first gives an empty
// vector.
std::vector<int> numbers(int first, int last) {
    std::vector<int> run;
    for (int n = first; n <= last; ++n) {
        run.push_back(n);
    }
    return run;
}

// What one column of the result grid shows after its pass: the win cells the pass
// writes, top row first, the tested count and the first bad subset (empty when none).
struct ColumnCells {
    // Holds three texts for the first two passes and two for the third. testedLabels works out the
    // starting row from this size, so more than three entries would make its subtraction wrap
    // around.
    std::vector<std::string> wins;
    std::string tested;
    std::vector<std::string> firstBad;
};

// Every label the check leaves different from the window's captions, for a file that
// was read and tested; each pass took the stepping clock's 0.25 seconds.
std::map<int, std::string> testedLabels(const std::string& path, const std::string& lines,
                                        const std::string& highest, const std::string& estimate,
                                        const std::array<ColumnCells, 3>& columns) {
    std::map<int, std::string> labels{{control::lineCount, lines},
                                      {control::highestNumber, highest},
                                      {control::filePath, path},
                                      {control::estimate, estimate}};
    // The middle cell ends in a full stop and its neighbours do not. The texts are compared
    // exactly, so this difference must stay.
    const std::array<std::string, 3> times{"0.25 sec", "0.25 sec.", "0.25 sec"};
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const ColumnCells& column = columns[pass];
        labels[control::timeCells[pass]] = times[pass];
        // The third column has no cell for the top win row.
        const std::size_t firstRow = 3 - column.wins.size();
        for (std::size_t row = firstRow; row < 3; ++row) {
            labels[control::winCells[pass][row]] = column.wins[row - firstRow];
        }
        labels[control::testedCells[pass]] = column.tested;
        // The cells of one column have consecutive identifiers, counted up from the first. Cells
        // past the end of the subset are expected to be empty rather than to show their captions,
        // because a tested pass clears them; with no bad subset the whole column is blank.
        for (int k = 0; k < control::firstBadCellCount[pass]; ++k) {
            labels[control::firstBadCells[pass] + k] =
                static_cast<std::size_t>(k) < column.firstBad.size() ? column.firstBad[k] : "";
        }
    }
    return labels;
}

// All 81 controls in ascending identifier order, each with its caption unless changed.
template <class P>
void expectLabels(const Json& labels, const std::map<int, std::string>& changed) {
    // The layout is the reference for the number of labels, their order and their unchanged texts.
    // An entry in the changed map whose identifier is not in the layout is never looked at, so a
    // wrong key there shows up only as a mismatch on the control it was meant for.
    const WindowLayout& layout = mainWindowLayout<P>();
    // This must be fatal: the loop below steps through the layout by index and would run past its
    // end if the object held more labels. A fatal failure leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(labels.size(), layout.controls.size());
    std::size_t index = 0;
    // The JSON type keeps keys in the order they were written, so walking both sequences together
    // also checks the order of the labels and not just their presence.
    for (const auto& [key, text] : labels.items()) {
        const ControlSpec& spec = layout.controls[index++];
        ASSERT_EQ(key, std::to_string(spec.id));
        const auto it = changed.find(spec.id);
        EXPECT_EQ(text, it != changed.end() ? it->second : std::string(spec.caption)) << key;
    }
}

// The position in worst is the number of matches less one: worst[5] = 2 means that two lines hold
// exactly six numbers of the worst subset. When a pass stops at a bad subset, worst is all zeros
// and firstBad names the subset; otherwise firstBad is empty.
struct PassExpect {
    int size;
    int tested;
    std::vector<int> worst;
    std::vector<int> firstBad;
};

void expectPasses(const Json& passes, const std::vector<PassExpect>& expected) {
    // Without equal sizes the loop would index passes that are not there, so a mismatch ends the
    // helper here.
    ASSERT_EQ(passes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Json& pass = passes[i];
        EXPECT_EQ(pass["size"], expected[i].size) << i;
        EXPECT_EQ(pass["tested"], expected[i].tested) << i;
        // Turning the vector into JSON compares whole arrays, length included. An empty firstBad
        // has to appear as an empty array, not as null or a missing key.
        EXPECT_EQ(pass["worst"], Json(expected[i].worst)) << i;
        EXPECT_EQ(pass["firstBad"], Json(expected[i].firstBad)) << i;
        EXPECT_TRUE(pass["seconds"].is_number_float()) << i;
        // A quarter second is exact in binary floating point, so plain equality is enough and no
        // tolerance is needed.
        EXPECT_EQ(pass["seconds"], 0.25) << i;
    }
}

// The numbers of one game's worked examples, side by side for both games.
template <class P>
struct Worked;

// The primary template has no body, so a game added to the typed tests will not compile until it
// gets its own specialization with these members.
template <>
struct Worked<Lotto7of39> {
    // The count in each estimate is the number of lines times the sum of C(T, size) over the three
    // passes, with T the highest number. Here T = 38 and there are 3 lines: 3 * (12620256 +
    // 2760681 + 501942) = 47648637. For the single line, T = 7 gives 1 + 7 + 21 = 29.
    static constexpr int exampleHighest = 38;
    // In the fast engine's seconds, the default; the literal rates say (2+1+0)=3.
    static constexpr const char* exampleEstimate =
        "Number of checks:47648637  in about (0+0+0)=0 seconds";
    static constexpr const char* singleLineEstimate =
        "Number of checks:29  in about (0+0+0)=0 seconds";
    // The lines 1..7 and 9..15: every pass stops at a bad subset.
    static std::vector<std::vector<int>> disjointLines() { return {numbers(1, 7), numbers(9, 15)}; }
    // Subsets come in ascending order, and one is bad when no line holds four of its numbers.
    // Those starting 1,2,3 and then 4, 5, 6 or 7 hold four of the first line: 165 + 120 + 84 + 56
    // = 425 of size 7. The next one, 1,2,3,8,9,10,11, holds only three of each line, so the pass
    // stops at 426. The shorter passes stop after 164 + 1 and 38 + 1.
    static std::vector<PassExpect> disjointPasses() {
        const std::vector<int> zeros(7, 0);
        return {{7, 426, zeros, {1, 2, 3, 8, 9, 10, 11}},
                {6, 165, zeros, {1, 2, 3, 8, 9, 10}},
                {5, 39, zeros, {1, 2, 3, 8, 9}}};
    }
    // Two lines with T = 15 give 2 * (6435 + 5005 + 3003) = 28886. The estimate counts every
    // subset, although the passes stop far earlier.
    static constexpr const char* disjointEstimate =
        "Number of checks:28886  in about (0+0+0)=0 seconds";
    // Every subset is drawn from the line itself, so the line holds all of it and the 1 moves one
    // place left with each smaller size. The tested counts are C(7,7), C(7,6) and C(7,5).
    static std::vector<PassExpect> singleLinePasses() {
        return {{7, 1, {0, 0, 0, 0, 0, 0, 1}, {}},
                {6, 7, {0, 0, 0, 0, 0, 1, 0}, {}},
                {5, 21, {0, 0, 0, 0, 1, 0, 0}, {}}};
    }
    // The rows stand for 6, 5 and 4 matches. The first pass has its one line at 7 matches, which
    // has no row, so that column is all zeros. The second shows it in the top row, and the third,
    // which begins at 5 matches, in its first cell.
    static std::array<ColumnCells, 3> singleLineGrid() {
        return {{{{"0", "0", "0"}, "1", {}}, {{"1", "0", "0"}, "7", {}}, {{"1", "0"}, "21", {}}}};
    }
};

template <>
struct Worked<Lotto6of60> {
    static constexpr int exampleHighest = 29;
    static constexpr const char* exampleEstimate =
        "Number of checks:1852578  in about (0+0+0)=0 seconds";
    static constexpr const char* singleLineEstimate =
        "Number of checks:22  in about (0+0+0)=0 seconds";
    // The lines 1..6 and 9..14: a subset is bad as soon as no line holds 3 of it.
    static std::vector<std::vector<int>> disjointLines() { return {numbers(1, 6), numbers(9, 14)}; }
    // Before the first bad subset come those starting 1,2 and then 3, 4, 5 or 6, again 165 + 120 +
    // 84 + 56 = 425 of size 6. That is why the tested counts equal those of the 7/39 game. The
    // subset 1,2,7,8,9,10 then holds two numbers of each line.
    static std::vector<PassExpect> disjointPasses() {
        const std::vector<int> zeros(6, 0);
        return {{6, 426, zeros, {1, 2, 7, 8, 9, 10}},
                {5, 165, zeros, {1, 2, 7, 8, 9}},
                {4, 39, zeros, {1, 2, 7, 8}}};
    }
    // Two lines with T = 14 give 2 * (3003 + 2002 + 1001) = 12012.
    static constexpr const char* disjointEstimate =
        "Number of checks:12012  in about (0+0+0)=0 seconds";
    static std::vector<PassExpect> singleLinePasses() {
        return {{6, 1, {0, 0, 0, 0, 0, 1}, {}},
                {5, 6, {0, 0, 0, 0, 1, 0}, {}},
                {4, 15, {0, 0, 0, 1, 0, 0}, {}}};
    }
    // The rows here stand for 5, 4 and 3 matches, one lower than in the 7/39 game, so again the
    // full match of the first pass has no cell to appear in.
    static std::array<ColumnCells, 3> singleLineGrid() {
        return {{{{"0", "0", "0"}, "1", {}}, {{"1", "0", "0"}, "6", {}}, {{"1", "0"}, "15", {}}}};
    }
};

std::vector<std::string> asTexts(const std::vector<int>& values) {
    std::vector<std::string> texts;
    for (const int value : values) {
        texts.push_back(std::to_string(value));
    }
    return texts;
}

// Fits only passes that all stopped at a bad subset: the win cells are fixed at "0" and the worst
// counts of the passes are not consulted. The third column gets two cells because it lacks the top
// row.
template <class P>
std::array<ColumnCells, 3> badStopGrid(const std::vector<PassExpect>& passes) {
    std::array<ColumnCells, 3> columns;
    for (std::size_t pass = 0; pass < 3; ++pass) {
        columns[pass].wins.assign(pass < 2 ? 3 : 2, "0");
        columns[pass].tested = std::to_string(passes[pass].tested);
        columns[pass].firstBad = asTexts(passes[pass].firstBad);
    }
    return columns;
}

// Holds no state; it exists so that each test body is instantiated once per game, with the game's
// profile as TypeParam.
template <class P>
class HeadlessCheckTest : public ::testing::Test {};
TYPED_TEST_SUITE(HeadlessCheckTest, testing::Games);

// The profile's three example lines: every pass stops at its very first subset, since
// no example line holds prizeFloor of the numbers 1..j.
TYPED_TEST(HeadlessCheckTest, ExampleLines) {
    using P = TypeParam;
    const TempFile file(testing::exampleFile<P>());
    const Outcome outcome = checkJson<P>(file);
    // The status is checked fatally before the output is parsed, and the program's own error text
    // is attached, so a failed run reports its cause instead of a parse error.
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(outcome.storeReserved);
    const Json json = outcome.json();

    EXPECT_EQ(json["game"], P::gameLabel);
    EXPECT_EQ(json["lineCount"], 3);
    EXPECT_EQ(json["highestNumber"], Worked<P>::exampleHighest);
    EXPECT_EQ(json["testDataEnabled"], true);
    EXPECT_EQ(json["estimate"], Worked<P>::exampleEstimate);
    std::vector<PassExpect> passes;
    // Stopping at the first subset means one subset tested, no worst counts, and 1..size itself as
    // the bad subset.
    for (const int size : P::passSizes) {
        passes.push_back({size, 1, std::vector<int>(P::pickSize, 0), numbers(1, size)});
    }
    expectPasses(json["passes"], passes);
    expectLabels<P>(json["labels"],
                    testedLabels(file.path(), "3", std::to_string(Worked<P>::exampleHighest),
                                 Worked<P>::exampleEstimate, badStopGrid<P>(passes)));
}

// The single line 1..pickSize: one subset in the first pass, every subset as good as
// the next, so the first one found is the worst.
TYPED_TEST(HeadlessCheckTest, SingleLine) {
    using P = TypeParam;
    const TempFile file(crlfLines({systemLine(1, numbers(1, P::pickSize))}));
    const Outcome outcome = checkJson<P>(file);
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = outcome.json();
    EXPECT_EQ(json["lineCount"], 1);
    EXPECT_EQ(json["highestNumber"], P::pickSize);
    EXPECT_EQ(json["estimate"], Worked<P>::singleLineEstimate);
    expectPasses(json["passes"], Worked<P>::singleLinePasses());
    expectLabels<P>(json["labels"],
                    testedLabels(file.path(), "1", std::to_string(P::pickSize),
                                 Worked<P>::singleLineEstimate, Worked<P>::singleLineGrid()));
}

// Two lines far apart: every pass stops at a bad subset, and a bad stop in one pass
// does not keep the next from running.
TYPED_TEST(HeadlessCheckTest, TwoDisjointLinesStopEveryPassAtABadSubset) {
    using P = TypeParam;
    const auto lines = Worked<P>::disjointLines();
    const TempFile file(crlfLines({systemLine(1, lines[0]), systemLine(2, lines[1])}));
    const Outcome outcome = checkJson<P>(file);
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = outcome.json();
    // The same expected passes serve the JSON array and the label grid, so the two forms of the
    // answer cannot drift apart unnoticed.
    const auto passes = Worked<P>::disjointPasses();
    expectPasses(json["passes"], passes);
    expectLabels<P>(json["labels"],
                    testedLabels(file.path(), "2", std::to_string(lines[1].back()),
                                 Worked<P>::disjointEstimate, badStopGrid<P>(passes)));
}

// The worked example of the coverage pass: lines 1..7 and 1..6,8, so T = 8 and no
// subset is bad; the worst subsets hold 6, 5 and 4 numbers of both lines.
TEST(HeadlessCheck, WorkedExampleOfTheCoveragePass) {
    // The first field of each record is its line number, not a drawn number. A worst 7-subset
    // leaves out one of 1..6 and so holds six of both lines, giving worst[5] = 2; a worst 6-subset
    // takes 7, 8 and four of 1..6, five from each line.
    const TempFile file(crlfLines({"1,1,2,3,4,5,6,7", "2,1,2,3,4,5,6,8"}));
    const Outcome outcome = checkJson<Lotto7of39>(file);
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = outcome.json();
    EXPECT_EQ(json["highestNumber"], 8);
    EXPECT_EQ(json["estimate"], "Number of checks:184  in about (0+0+0)=0 seconds");
    expectPasses(json["passes"], {{7, 8, {0, 0, 0, 0, 0, 2, 0}, {}},
                                  {6, 28, {0, 0, 0, 0, 2, 0, 0}, {}},
                                  {5, 56, {0, 0, 0, 2, 0, 0, 0}, {}}});
    expectLabels<Lotto7of39>(
        json["labels"],
        testedLabels(
            file.path(), "2", "8", "Number of checks:184  in about (0+0+0)=0 seconds",
            {{{{"2", "0", "0"}, "8", {}}, {{"0", "2", "0"}, "28", {}}, {{"0", "2"}, "56", {}}}}));
}

// The work estimate's row for two lines up to 8 in the 6/60 game. Its last pass stops
// at 1,6,7,8, the last subset that begins with 1 and the first that no line holds
// three of.
TEST(HeadlessCheck, WorkEstimateOfTwoLinesUpTo8In6of60) {
    // The second line is 1..5 and 8. The estimate is 2 * (28 + 56 + 70) = 308. The first two
    // passes run through all their subsets, while the last stops at the 35th of 70, since C(7,3) =
    // 35 subsets begin with 1. Of 1,6,7,8 the first line holds 1 and 6, the second 1 and 8.
    const TempFile file(crlfLines({"1,1,2,3,4,5,6", "2,1,2,3,4,5,8"}));
    const Json json = checkJson<Lotto6of60>(file).json();
    EXPECT_EQ(json["estimate"], "Number of checks:308  in about (0+0+0)=0 seconds");
    ASSERT_EQ(json["passes"].size(), 3u);
    EXPECT_EQ(json["passes"][0]["tested"], 28);
    EXPECT_EQ(json["passes"][1]["tested"], 56);
    EXPECT_EQ(json["passes"][2]["tested"], 35);
    EXPECT_EQ(json["passes"][2]["firstBad"], Json({1, 6, 7, 8}));
}

// Both engines answer the same for the same system, up to the last label.
TYPED_TEST(HeadlessCheckTest, EnginesAgree) {
    using P = TypeParam;
    // A line starting at 3 is put between the two disjoint ones, so many subsets match more than
    // one line.
    const auto lines = Worked<P>::disjointLines();
    const TempFile file(
        crlfLines({systemLine(1, lines[0]), systemLine(2, numbers(3, 2 + P::pickSize)),
                   systemLine(3, lines[1])}));
    const Outcome reference =
        runProgram<P>({"--check", file.path(), "--json", "--engine", "reference"});
    const Outcome fast =
        runProgram<P>({"--check", file.path(), "--json", "--engine", "fast", "--threads", "2"});
    ASSERT_EQ(reference.status, exitChecked) << reference.err;
    // The raw text is compared, estimate included. That works because the system is small enough
    // for both engines' estimates to read the same; a larger one could differ in the seconds
    // alone. The stepping clock keeps the pass times equal whatever the thread count.
    EXPECT_EQ(fast.out, reference.out);
}

// The engine and threads asked for reach the estimate, in the table and in the JSON.
// One line that reaches the pool's top number: the literal rates give it whole
// seconds, the fast engine none.
TYPED_TEST(HeadlessCheckTest, EngineChoiceReachesTheEstimate) {
    using P = TypeParam;
    // The top number decides T, so a single line ending in it makes the estimate count the whole
    // pool. The run itself stays short: in the 7/39 game the first pass already stops at
    // 1,2,3,7,8,9,10.
    std::vector<int> line = numbers(1, P::pickSize - 1);
    line.push_back(P::poolSize);
    const TempFile file(crlfLines({systemLine(1, line)}));
    // Builds the expected text with the program's own estimate functions, so this test checks that
    // the options are handed on, not the arithmetic. The worked examples pin the figures.
    const auto expected = [](EngineKind kind, int threads) {
        return formatWorkEstimate(
            computeWorkEstimate<P>(1, P::poolSize, EngineOptions{kind, threads, nullptr}));
    };
    // If both engines gave the same text, the comparisons below would pass even with --engine
    // ignored, so the test stops here in that case.
    ASSERT_NE(expected(EngineKind::Reference, 0), expected(EngineKind::Fast, 0));
    struct Choice {
        std::vector<std::string> arguments;
        EngineKind kind;
        int threads;
    };
    // The first two entries cover the default and the other engine; the last gives only a thread
    // count and must still use the fast engine.
    const Choice choices[] = {
        {{}, EngineKind::Fast, 0},
        {{"--engine", "reference"}, EngineKind::Reference, 0},
        {{"--engine", "fast", "--threads", "1"}, EngineKind::Fast, 1},
        {{"--threads", "3"}, EngineKind::Fast, 3},
    };
    for (const Choice& choice : choices) {
        const std::string estimate = expected(choice.kind, choice.threads);
        SCOPED_TRACE(estimate);
        std::vector<std::string> args{"--check", file.path()};
        args.insert(args.end(), choice.arguments.begin(), choice.arguments.end());
        const Outcome table = runProgram<P>(args);
        ASSERT_EQ(table.status, exitChecked) << table.err;
        EXPECT_NE(table.out.find("estimate:        " + estimate + "\n"), std::string::npos)
            << table.out;
        // The same arguments are run again with the JSON switch added, so the table and the object
        // are compared for one and the same choice.
        args.push_back("--json");
        const Outcome json = runProgram<P>(args);
        ASSERT_EQ(json.status, exitChecked) << json.err;
        EXPECT_EQ(json.json()["estimate"], estimate);
    }
}

TYPED_TEST(HeadlessCheckTest, FileWithoutAValidLineStillPrintsTheObjectAndExits1) {
    using P = TypeParam;
    // Gives 7,6,5,4,3,2,2 in the 7/39 game: the right number of fields, all within range, so the
    // repeated 2 is the only reason to skip the record.
    std::vector<int> repeat = numbers(1, P::pickSize);
    std::reverse(repeat.begin(), repeat.end());
    repeat.back() = 2;
    // Gives 34..40 in the 7/39 game and 56..61 in the 6/60 game. Only the last number lies above
    // the pool, so the reason names exactly that one.
    std::vector<int> tooHigh = numbers(P::poolSize - P::pickSize + 2, P::poolSize + 1);
    const TempFile file(crlfLines({systemLine(1, repeat), systemLine(2, tooHigh)}));
    const Outcome outcome = checkJson<P>(file);
    EXPECT_EQ(outcome.status, exitNoValidLine);
    EXPECT_EQ(outcome.err, "");
    const Json json = outcome.json();
    EXPECT_EQ(json["lineCount"], 0);
    EXPECT_EQ(json["highestNumber"], 0);
    EXPECT_EQ(json["testDataEnabled"], false);
    EXPECT_EQ(json["estimate"], "");
    // Nothing is tested without a valid line, but the key stays present with an empty array, so a
    // reader of the object needs no special case.
    EXPECT_EQ(json["passes"], Json::array());
    EXPECT_EQ(json["skippedRecords"], 2);
    EXPECT_EQ(json["skippedLines"],
              Json::parse(R"({"count":2,"lines":[{"line":1,"why":"line 1: 2 appears twice"},)"
                          R"({"line":2,"why":"line 2: )" +
                          std::to_string(P::poolSize + 1) + " is above " +
                          std::to_string(P::poolSize) + R"("}]})"));
    // The read cleared the grid, which reads differently from the fresh window in the
    // third time cell.
    EXPECT_EQ(json["labels"]["1082"], "used time inseconds");
    EXPECT_EQ(json["labels"]["1025"], "0");
    EXPECT_EQ(json["labels"]["1011"], "0");
    EXPECT_EQ(json["labels"]["1028"], "Test data");
}

TYPED_TEST(HeadlessCheckTest, EmptyFileExits1) {
    // With no records at all the outcome is the same as with only invalid ones: status 1, and an
    // object that can still be parsed.
    const TempFile file("");
    const Outcome outcome = checkJson<TypeParam>(file);
    EXPECT_EQ(outcome.status, exitNoValidLine);
    EXPECT_EQ(outcome.json()["lineCount"], 0);
}

TEST(HeadlessCheck, FileThatCannotBeOpenedExits2WithOneSentenceAndNoJson) {
    // The parent folder is missing as well, so nothing at this path can be opened.
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "sysproof-ui-missing" / "wheel.txt";
    const Outcome outcome = runProgram<Lotto7of39>({"--check", missing.string(), "--json"});
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_EQ(outcome.out, "");
#ifdef _WIN32
    // The reason after the prefix is left unchecked on this platform; only the start of the
    // message and its single line end are fixed. A result of 0 from rfind with position 0 means
    // that the text starts with the prefix.
    const std::string prefix = "sysproof: cannot read \"" + missing.string() + "\": ";
    EXPECT_EQ(outcome.err.rfind(prefix, 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line only";
#else
    EXPECT_EQ(outcome.err, "sysproof: cannot read \"" + missing.string() + "\": no such file.\n");
#endif
}

TEST(HeadlessCheck, FolderExits2) {
    // A folder exists but is not readable as a file, so it must fail like a missing file, here
    // without --json and under the program name of the 6/60 game.
    const std::string folder = std::filesystem::temp_directory_path().string();
    const Outcome outcome = runProgram<Lotto6of60>({"--check", folder});
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("sysproof6: cannot read \"" + folder + "\": "), std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.err.back(), '\n');
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line only";
}

TEST(HeadlessCheck, WrongArgumentsExit2WithoutReservingTheStore) {
    // Only the first list names its type, which lets the compiler deduce the element type for the
    // others. The cases are a missing file operand, an unknown engine, --json without --check, and
    // an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--check"},
                                                 {"--check", "a.txt", "--engine", "slow"},
                                                 {"--json"},
                                                 {"--frobnicate"}}) {
        const Outcome outcome = runProgram<Lotto7of39>(args);
        EXPECT_EQ(outcome.status, exitWrongUse) << args.front();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err.rfind("sysproof: ", 0), 0u) << outcome.err;
        // The hint at the help text belongs to argument errors. Its presence for a.txt shows that
        // the bad engine name is reported instead of any trouble with the file.
        EXPECT_NE(outcome.err.find("(see sysproof --help).\n"), std::string::npos) << outcome.err;
        EXPECT_FALSE(outcome.storeReserved);
    }
}

TEST(HeadlessCheck, HelpAndVersionGoToStdout) {
    // Both requests end with the same status as a finished check and must not reserve the store,
    // since they need no system in memory.
    const Outcome help = runProgram<Lotto6of60>({"--help"});
    EXPECT_EQ(help.status, exitChecked);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: sysproof6 ", 0), 0u) << help.out;
    const Outcome version = runProgram<Lotto7of39>({"--version"});
    EXPECT_EQ(version.status, exitChecked);
    EXPECT_EQ(version.out, "sysproof 1.0.0 (7/39 lottery)\n");
    EXPECT_FALSE(help.storeReserved || version.storeReserved);
}

// The command-line entry is also what a build without a window runs for no arguments.
TEST(HeadlessCheck, WindowAskedForWithoutAWindowExits2) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"wheel.txt"}}) {
        const Outcome outcome = runProgram<Lotto7of39>(args);
        EXPECT_EQ(outcome.status, exitWrongUse);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err,
                  "This build of sysproof has no window; check a system with sysproof --check "
                  "FILE (see sysproof --help).\n");
    }
}

TEST(HeadlessCheck, StoreThatCannotBeReservedExits3) {
    const TempFile file(testing::exampleFile<Lotto6of60>());
    SteppingProcess process;
    std::ostringstream out;
    std::ostringstream err;
    // Calls the entry point directly to supply a store function that returns null. The lambda
    // states its return type because a bare nullptr would otherwise make it std::nullptr_t. The
    // file is valid, so the store is the only thing that can fail.
    const int status = runCommandLine(
        gameOf<Lotto6of60>(), std::vector<std::string>{"--check", file.path()},
        []() -> GameStore* { return nullptr; }, process, HeadlessStreams{out, err, false});
    EXPECT_EQ(status, exitStoreUnavailable);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), storeUnavailableMessage(gameOf<Lotto6of60>()) + "\n");
}

TEST(HeadlessCheck, RelativeFileIsShownWithItsFullPath) {
    const TempFile file(testing::exampleFile<Lotto7of39>());
    const std::filesystem::path full(file.path());
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working directory belongs to the whole process. It is put back before the first fatal
    // assertion, so a failed check cannot leave later tests running in another folder.
    std::filesystem::current_path(full.parent_path());
    const Outcome outcome = runProgram<Lotto7of39>({"--check", full.filename().string(), "--json"});
    std::filesystem::current_path(saved);
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = outcome.json();
    EXPECT_EQ(json["labels"]["1027"], std::filesystem::absolute(full).string());
    // The file key and the path label must agree, so a change to how paths are shown has to reach
    // both.
    EXPECT_EQ(json["file"], json["labels"]["1027"]);
}

#ifndef _WIN32
// A POSIX file name is any bytes; the object must stay valid JSON all the same.
TEST(HeadlessCheck, PathThatIsNotUtf8StillGivesValidJson) {
    // The bytes FF and FE never occur in UTF-8, and the JSON library by default throws when asked
    // to write such a string. The path therefore has to be escaped before it enters the object.
    const TempFile file(testing::exampleFile<Lotto7of39>(), "-\xff\xfe.txt");
    const Outcome outcome = checkJson<Lotto7of39>(file);
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    const Json json = outcome.json();
    // The bytes are shown escaped, never replaced by U+FFFD, which would lose them.
    const std::string path = json["file"];
    const std::string label = json["labels"]["1027"];
    EXPECT_NE(path.find("-\\xFF\\xFE.txt"), std::string::npos) << path;
    EXPECT_NE(label.find("-\\xFF\\xFE.txt"), std::string::npos) << label;
    // Three lines were read, so the file was opened by its real name; the escaping affects only
    // what is shown.
    EXPECT_EQ(json["lineCount"], 3);
}
#endif

TEST(HeadlessCheck, JsonKeysAndTypes) {
    const TempFile file(testing::exampleFile<Lotto7of39>());
    const Json json = checkJson<Lotto7of39>(file).json();
    // Checks the shape that other programs rely on, separately from any values. The entries of the
    // passes array are covered by expectPasses.
    for (const char* key : {"game", "lineCount", "highestNumber", "testDataEnabled", "estimate",
                            "passes", "labels"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    EXPECT_TRUE(json["game"].is_string());
    EXPECT_TRUE(json["lineCount"].is_number_integer());
    EXPECT_TRUE(json["highestNumber"].is_number_integer());
    EXPECT_TRUE(json["testDataEnabled"].is_boolean());
    EXPECT_TRUE(json["labels"].is_object());
    for (const auto& [id, text] : json["labels"].items()) {
        EXPECT_TRUE(text.is_string()) << id;
    }
}

// The progress line belongs to a terminal's stderr and shows only for a long pass; a
// short check leaves both streams as they would be without it.
TEST(HeadlessCheck, ProgressLineNeverReachesStdout) {
    const TempFile file(testing::exampleFile<Lotto7of39>());
    // The two runs share one file because its path is part of the output; only then can the
    // streams be compared byte for byte, with the last argument as the sole difference.
    const Outcome plain = runProgram<Lotto7of39>({"--check", file.path(), "--json"}, false);
    const Outcome ticking = runProgram<Lotto7of39>({"--check", file.path(), "--json"}, true);
    EXPECT_EQ(ticking.status, exitChecked);
    EXPECT_EQ(ticking.out, plain.out);
    EXPECT_EQ(ticking.err, "");
}

TEST(HeadlessReport, ShowsWhatWasReadTheEstimateAndTheGrid) {
    // These are the disjoint lines of the 7/39 game, so the figures match its worked passes. The
    // whole text is compared, which fixes column widths, row order and the dashes where the third
    // column has no top win row.
    const TempFile file(crlfLines({"1,1,2,3,4,5,6,7", "2,9,10,11,12,13,14,15"}));
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path()});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    // clang-format off
    const std::string expected =
        "sysproof: check of a 7/39 system\n"
        "\n"
        "file:            " + file.path() + "\n"
        "lines:           2\n"
        "highest number:  15\n"
        "skipped records: 0\n"
        "estimate:        Number of checks:28886  in about (0+0+0)=0 seconds\n"
        "\n"
        "                                7 good numbers test   6 good numbers test   5 good numbers test\n"
        "used time                       0.25 sec              0.25 sec.             0.25 sec\n"
        "win 6                           0                     0                     -------\n"
        "win 5                           0                     0                     0\n"
        "win 4                           0                     0                     0\n"
        "number of tested combinations   426                   165                   39\n"
        "first bad combination           1 2 3 8 9 10 11       1 2 3 8 9 10          1 2 3 8 9\n";
    // clang-format on
    EXPECT_EQ(outcome.out, expected);
}

TEST(HeadlessReport, LfOnlyLineEndsReadLikeCrLf) {
    // Written out by hand because crlfLines would add the carriage returns this test has to do
    // without.
    const std::string lf = "1,3,6,7,9,16,27,34\n2,4,8,11,17,19,23,38\n3,5,6,16,19,22,29,30\n";
    const TempFile file(lf);
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path()});
    EXPECT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_NE(outcome.out.find("lines:           3\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("skipped records: 0\n"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("warning"), std::string::npos) << outcome.out;
}

// Read as a stream of fields, an empty line shifts every later record off its line.
TEST(HeadlessReport, CountsAndExplainsRecordsThatLeaveTheirLines) {
    const TempFile file(
        "1,3,6,7,9,16,27,34\r\n\r\n2,4,8,11,17,19,23,38\r\n3,5,6,16,19,22,29,30\r\n");
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path(), "--field-stream"});
    // The run still counts three lines and ends normally, so the alignment report is the only sign
    // that the records were read off their lines.
    EXPECT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_NE(outcome.out.find("lines:           3\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("misaligned:      2 records not at the start of a line, the "
                               "first on line 3\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("warning: 2 records do not start at the beginning of a line, the "
                               "first on line 3; line 2 most likely holds an empty line."),
              std::string::npos)
        << outcome.out;

    const Outcome json =
        runProgram<Lotto7of39>({"--check", file.path(), "--json", "--field-stream"});
    // Searches the raw output instead of parsed JSON, which also fixes the indentation and the
    // order of the keys.
    EXPECT_NE(
        json.out.find("  \"misalignedRecords\": {\n    \"count\": 2,\n    \"firstLine\": 3,\n"
                      "    \"likelyCause\": \"an empty line\",\n    \"causeLine\": 2\n  },\n"),
        std::string::npos)
        << json.out;
}

TEST(HeadlessReport, NoValidLineSaysSo) {
    // One record is too short and the other has no numbers. The report then ends with a sentence
    // in place of the grid, hence the check that no time row appears.
    const TempFile file(crlfLines({"1,2,3", "no numbers here"}));
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path()});
    EXPECT_EQ(outcome.status, exitNoValidLine);
    EXPECT_NE(outcome.out.find("The file holds no valid line, so there is nothing to test.\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.out.find("used time"), std::string::npos) << outcome.out;
}

// The test store holds 64 lines; the report says what became of the ones past it.
TEST(HeadlessReport, CountsValidRecordsBeyondTheStoresCapacity) {
    std::string text;
    // Writes 66 identical valid records for a store of 64. Repeated lines are not merged, so 64
    // are counted as read and exactly 2 as not stored.
    for (int line = 1; line <= SmallStore<Lotto7of39>::capacity + 2; ++line) {
        text += systemLine(line, numbers(1, 7)) + "\r\n";
    }
    const TempFile file(text);
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path()});
    ASSERT_EQ(outcome.status, exitChecked) << outcome.err;
    EXPECT_NE(outcome.out.find("lines:           64\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("not stored:      2 valid records beyond the store's capacity\n"),
              std::string::npos)
        << outcome.out;
}

TEST(HeadlessReport, NoWarningForCrLfLineEnds) {
    // The middle record has the full eight fields but no numbers, so it does not fit as a line;
    // neither that nor the carriage returns may bring up a warning.
    const TempFile file(crlfLines({"1,1,2,3,4,5,6,7", "x,y,z,a,b,c,d,e", "2,1,2,3,4,5,6,8"}));
    const Outcome outcome = runProgram<Lotto7of39>({"--check", file.path()});
    EXPECT_EQ(outcome.out.find("warning"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace sysproof
