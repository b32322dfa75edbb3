/*
 * Checks how parseArguments turns a list of arguments into an Invocation, and the texts that
 * answer wrong use, --help and --version. Two tables feed parameterized tests, one of lines that
 * are accepted and one of lines that are refused, and every row runs as a test of its own. The
 * name of such a test is built from the row's arguments, so two rows of one table must not lead to
 * the same name. The analysis options are tested in plain loops and calls instead, because they
 * pass a second argument, the upper limit for --holes-below.
 */
#include "cli/check_arguments.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_names.h"

namespace sysproof {
namespace {

using Kind = Invocation::Kind;
using testing::testNameOf;

// A command line as a test name: each argument's words, "is" for an option's '=', and
// the arguments that are all punctuation spelled out, so that "--check=a" and
// "--check a", or "-1" and "1", stay apart.
std::string nameOfArguments(const std::vector<std::string>& args) {
    // GoogleTest does not accept an empty test name, and the row for the bare window has no
    // arguments to make one from.
    if (args.empty()) {
        return "no_arguments";
    }
    std::string name;
    for (const std::string& arg : args) {
        std::string word;
        if (arg == "--") {
            word = "end_of_options";
        } else if (arg == "-") {
            word = "dash";
        } else if (arg.size() > 1 && arg[0] == '-' &&
                   std::isdigit(static_cast<unsigned char>(arg[1]))) {
            // A dash before a digit is spelled out and the rest is named without it, so "-1"
            // becomes "minus_" and the name of "1". The size is tested first so that there is a
            // second character to look at, and the cast is needed because isdigit is undefined for
            // a negative char.
            word = "minus_" + testNameOf(arg.substr(1));
        } else if (const std::size_t equals = arg.find('=');
                   arg.starts_with("--") && equals != std::string::npos) {
            // The split is at the first '=', and only for arguments that start with "--"; a file
            // name with '=' in it is named as a whole by the last branch. So "--check=wheel.txt"
            // gives the name of "--check", then "_is_", then the name of "wheel.txt".
            word = testNameOf(arg.substr(0, equals)) + "_is_" + testNameOf(arg.substr(equals + 1));
        } else {
            word = testNameOf(arg);
        }
        // The underscore goes between words and not in front of the first.
        name += (name.empty() ? "" : "_") + word;
    }
    return name;
}

// Hands the row's arguments to nameOfArguments when GoogleTest asks for a test's name. The call is
// a template so that both tables can use it; a row type needs nothing but a member called args.
struct NamedByArguments {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return nameOfArguments(info.param.args);
    }
};

// One accepted line and what it must parse to. A row that stops after the file expects the
// defaults below, so these also pin what a check does when no option is given: plain text, the
// fast engine and 0 threads, which stands for every core. Rows are filled by position, so a new
// field belongs at the end.
struct AcceptedCase {
    std::vector<std::string> args;
    Kind kind;
    std::string file;  // initialFile for the window, check.file for a check
    bool json = false;
    EngineKind engine = EngineKind::Fast;
    int threads = 0;
};

// Holds no state; it is a class of its own so that its tests take AcceptedCase rows and not those
// of the refused lines.
class AcceptedArguments : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedArguments, ParseAsMeant) {
    const AcceptedCase& expected = GetParam();
    const Invocation invocation = parseArguments(expected.args);
    // The fields below belong to one kind or another, so a wrong kind stops the test and shows the
    // parser's own clause.
    ASSERT_EQ(invocation.kind, expected.kind) << invocation.problem;
    // The file column is compared for the window and for a check. Rows for help, version and the
    // analysis dialog leave it empty, and for them the kind alone counts.
    if (expected.kind == Kind::Window) {
        EXPECT_EQ(invocation.initialFile, expected.file);
    }
    if (expected.kind == Kind::Check) {
        EXPECT_EQ(invocation.check.file, expected.file);
        EXPECT_EQ(invocation.check.json, expected.json);
        EXPECT_EQ(invocation.check.engine, expected.engine);
        EXPECT_EQ(invocation.check.threads, expected.threads);
    }
}

// Some rows matter as pairs with the refused table. "--check=-odd.txt" is a file because '=' binds
// it, while "--check --json" is refused; 1024 threads is the highest number taken and 1025 is
// refused. "--version --help" gives help, so help wins over version even when it comes later, and
// both win over an unknown option in front of them.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, AcceptedArguments,
    ::testing::Values(
        AcceptedCase{{}, Kind::Window, ""}, AcceptedCase{{"wheel.txt"}, Kind::Window, "wheel.txt"},
        // After "--" a name that looks like an option is still a file.
        AcceptedCase{{"--", "-odd.txt"}, Kind::Window, "-odd.txt"},
        AcceptedCase{{"--", "--help"}, Kind::Window, "--help"},
        AcceptedCase{{"-"}, Kind::Window, "-"},
        AcceptedCase{{"--check", "wheel.txt"}, Kind::Check, "wheel.txt"},
        AcceptedCase{{"--check=wheel.txt"}, Kind::Check, "wheel.txt"},
        AcceptedCase{{"--check=-odd.txt"}, Kind::Check, "-odd.txt"},
        AcceptedCase{{"--json", "--check", "a b.txt"}, Kind::Check, "a b.txt", true},
        AcceptedCase{{"--check", "w.txt", "--engine", "reference", "--threads", "3", "--json"},
                     Kind::Check,
                     "w.txt",
                     true,
                     EngineKind::Reference,
                     3},
        AcceptedCase{{"--engine=fast", "--threads=0", "--check", "w.txt"},
                     Kind::Check,
                     "w.txt",
                     false,
                     EngineKind::Fast,
                     0},
        AcceptedCase{{"--check", "w.txt", "--threads", "1024"},
                     Kind::Check,
                     "w.txt",
                     false,
                     EngineKind::Fast,
                     1024},
        // Help and version answer whatever else the line holds.
        AcceptedCase{{"--help"}, Kind::Help, ""}, AcceptedCase{{"-h"}, Kind::Help, ""},
        AcceptedCase{{"--check", "w.txt", "--bogus", "--help"}, Kind::Help, ""},
        AcceptedCase{{"--version", "--help"}, Kind::Help, ""},
        AcceptedCase{{"--version"}, Kind::Version, ""},
        AcceptedCase{{"--bogus", "--version"}, Kind::Version, ""},
        AcceptedCase{{"--analyze-dialog"}, Kind::AnalyzeDialog, ""},
        // A file of that name is still only a file.
        AcceptedCase{{"--", "--analyze-dialog"}, Kind::Window, "--analyze-dialog"}),
    NamedByArguments{});

// One refused line and the clause it must give. The clause has no program name and no full stop,
// since wrongArgumentsMessage adds both.
struct WrongCase {
    std::vector<std::string> args;
    std::string problem;  // the exact clause
};

// The counterpart for refused lines, kept apart because a fixture takes one type of row.
class WrongArguments : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongArguments, SayWhatIsWrong) {
    const Invocation invocation = parseArguments(GetParam().args);
    EXPECT_EQ(invocation.kind, Kind::Wrong);
    // The clause is compared whole, so changing a word in the parser means changing its row here
    // as well.
    EXPECT_EQ(invocation.problem, GetParam().problem);
}

// Two near pairs show where the wording differs. "--threads=" gives an empty value, which is
// quoted as not \"\", while "--threads" at the end has no value and the sentence stops after the
// range. In the same way "--engine slow" quotes the word and a bare "--engine" does not. A number
// must be read to its end, so "4x" is refused and not taken as 4.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, WrongArguments,
    ::testing::Values(
        WrongCase{{"--check"}, "--check needs the name of a system file"},
        WrongCase{{"--check", ""}, "--check needs the name of a system file"},
        WrongCase{{"--check="}, "--check needs the name of a system file"},
        // An option after --check is not taken for its file.
        WrongCase{{"--check", "--json"}, "--check needs the name of a system file"},
        WrongCase{{"--check", "a.txt", "b.txt"},
                  "--check reads one file, but \"b.txt\" was given too"},
        WrongCase{{"--check", "a.txt", "--check", "b.txt"}, "--check is given twice; give it once"},
        // Any other option given twice, whatever its values: the second would win.
        WrongCase{{"--check", "a.txt", "--json", "--json"}, "--json is given twice; give it once"},
        WrongCase{{"--check", "a.txt", "--engine", "fast", "--engine=reference"},
                  "--engine is given twice; give it once"},
        WrongCase{{"--check", "a.txt", "--threads", "2", "--threads", "2"},
                  "--threads is given twice; give it once"},
        WrongCase{{"--analyze", "a.txt", "--holes", "h.csv", "--holes", "i.csv"},
                  "--holes is given twice; give it once"},
        WrongCase{{"--analyze", "a.txt", "--report", "r.html", "--report", "r.html"},
                  "--report is given twice; give it once"},
        WrongCase{{"--analyze", "a.txt", "--holes-below", "3", "--holes-below", "4"},
                  "--holes-below is given twice; give it once"},
        WrongCase{{"--analyze", "a.txt", "--all-numbers", "--all-numbers"},
                  "--all-numbers is given twice; give it once"},
        WrongCase{{"--json"},
                  "--json only goes with --check FILE, --analyze FILE, --draws HISTORY FILE, "
                  "--fill T/M FILE, --trim T/M FILE or --build T/M"},
        WrongCase{{"w.txt", "--threads", "2"},
                  "--threads only goes with --check FILE, --analyze FILE, --fill T/M FILE, "
                  "--trim T/M FILE or --build T/M"},
        WrongCase{{"w.txt", "--out", "o.txt"},
                  "--out only goes with --fill T/M FILE, --trim T/M FILE or --build T/M"},
        WrongCase{{"a.txt", "b.txt"}, "the window reads one file, but \"b.txt\" was given too"},
        WrongCase{{""}, "the file name is empty"},
        WrongCase{{"--check", "w.txt", "--engine", "slow"},
                  "--engine takes reference or fast, not \"slow\""},
        WrongCase{{"--check", "w.txt", "--engine"}, "--engine takes reference or fast"},
        WrongCase{{"--check", "w.txt", "--threads", "-1"},
                  "--threads takes a whole number from 0 (every core) to 1024, not \"-1\""},
        WrongCase{{"--check", "w.txt", "--threads", "4x"},
                  "--threads takes a whole number from 0 (every core) to 1024, not \"4x\""},
        WrongCase{{"--check", "w.txt", "--threads", "1025"},
                  "--threads takes a whole number from 0 (every core) to 1024, not \"1025\""},
        WrongCase{{"--check", "w.txt", "--threads="},
                  "--threads takes a whole number from 0 (every core) to 1024, not \"\""},
        WrongCase{{"--check", "w.txt", "--threads"},
                  "--threads takes a whole number from 0 (every core) to 1024"},
        WrongCase{{"--check", "w.txt", "--json=yes"},
                  "--json takes no value, but was given \"yes\""},
        WrongCase{{"--check", "w.txt", "--verbose"}, "there is no option \"--verbose\""},
        WrongCase{{"-x"}, "there is no option \"-x\""},
        // The dialog asks for the file; a file or option beside it would be ignored.
        WrongCase{{"--analyze-dialog", "w.txt"},
                  "--analyze-dialog asks for the file itself and takes nothing else"},
        WrongCase{{"--analyze", "w.txt", "--analyze-dialog"},
                  "--analyze-dialog asks for the file itself and takes nothing else"}),
    NamedByArguments{});

// The analysis's own options, each as it is meant; the shared ones as for a check.
TEST(AnalyzeArguments, ParseAsMeant) {
    // The 6 is the highest value --holes-below may take here; the refusals in the next test name
    // the range 1 to 6 from it.
    const Invocation plain = parseArguments({"--analyze", "w.txt"}, 6);
    ASSERT_EQ(plain.kind, Kind::Analyze) << plain.problem;
    EXPECT_EQ(plain.analyze.run.file, "w.txt");
    // Zero means that the option was not given. It cannot be confused with a typed value, because
    // a typed 0 is refused.
    EXPECT_EQ(plain.analyze.holesBelow, 0);
    EXPECT_FALSE(plain.analyze.allNumbers);
    // An empty path likewise means that no such file was asked for, and "--report=" with nothing
    // behind it is refused, so the two cases stay apart.
    EXPECT_EQ(plain.analyze.holesPath, "");
    EXPECT_EQ(plain.analyze.reportPath, "");

    // Mixes options before and after the file and both ways of giving a value, with '=' and as the
    // next argument. The highest allowed limit, 6, is among them, and "-w.txt" is taken as a file
    // because it follows '='.
    const Invocation full = parseArguments(
        {"--holes-below=6", "--analyze=-w.txt", "--json", "--holes", "out.csv", "--all-numbers",
         "--report=r.html", "--engine", "reference", "--threads", "2"},
        6);
    ASSERT_EQ(full.kind, Kind::Analyze) << full.problem;
    // The file, the JSON switch, the engine and the threads are found in analyze.run, whereas the
    // analysis's own options lie directly in analyze.
    EXPECT_EQ(full.analyze.run.file, "-w.txt");
    EXPECT_TRUE(full.analyze.run.json);
    EXPECT_EQ(full.analyze.run.engine, EngineKind::Reference);
    EXPECT_EQ(full.analyze.run.threads, 2);
    EXPECT_EQ(full.analyze.holesBelow, 6);
    EXPECT_EQ(full.analyze.holesPath, "out.csv");
    EXPECT_TRUE(full.analyze.allNumbers);
    EXPECT_EQ(full.analyze.reportPath, "r.html");
}

TEST(AnalyzeArguments, WrongUseIsNamed) {
    // The limits are tried on both sides, 0 and 7 around 1 to 6. "--holes --json" shows that an
    // option is not swallowed as a file name, and the last two rows that an option of the analysis
    // is refused beside a check or the window, with the commands it does go with.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--analyze"}, "--analyze needs the name of a system file"},
        {{"--analyze", "a", "--analyze", "b"}, "--analyze is given twice; give it once"},
        {{"--analyze", "a", "--check", "b"},
         "--check and --analyze do not go together; give one of them"},
        {{"--analyze", "a", "b"}, "--analyze reads one file, but \"b\" was given too"},
        {{"--analyze", "a", "--holes-below", "7"},
         "--holes-below takes a whole number from 1 to 6, not \"7\""},
        {{"--analyze", "a", "--holes-below", "0"},
         "--holes-below takes a whole number from 1 to 6, not \"0\""},
        {{"--analyze", "a", "--holes"}, "--holes needs the name of a file to write"},
        {{"--analyze", "a", "--holes", "--json"}, "--holes needs the name of a file to write"},
        {{"--analyze", "a", "--report="}, "--report needs the name of a file to write"},
        {{"--analyze", "a", "--all-numbers=no"},
         "--all-numbers takes no value, but was given \"no\""},
        {{"--check", "a", "--holes", "h.csv"}, "--holes only goes with --analyze FILE"},
        {{"w.txt", "--all-numbers"},
         "--all-numbers only goes with --analyze FILE or --fill T/M FILE"},
    };
    for (const auto& [args, problem] : cases) {
        const Invocation invocation = parseArguments(args, 6);
        // These are EXPECTs, so one bad row does not hide the ones after it; the expected clause
        // is printed to tell which row it was.
        EXPECT_EQ(invocation.kind, Kind::Wrong) << problem;
        EXPECT_EQ(invocation.problem, problem);
    }
}

TEST(WrongArgumentsMessage, IsOneSentenceNamingTheProgramAndItsHelp) {
    // The program's name appears twice, in front and in the hint about --help, and both come from
    // the first argument. The message has no line end, unlike the version text below.
    EXPECT_EQ(wrongArgumentsMessage("sysproof6", "there is no option \"-x\""),
              "sysproof6: there is no option \"-x\" (see sysproof6 --help).");
}

TEST(UsageText, NamesTheProgramTheGameAndEveryOption) {
    const std::string usage = usageText("sysproof6", "6/60");
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the text begins with the usage line.
    EXPECT_EQ(usage.rfind("Usage: sysproof6 [FILE]\n", 0), 0u) << usage;
    for (const char* word :
         {"6/60",          "--check FILE",   "--analyze FILE", "--holes-below",   "--holes",
          "--all-numbers", "--report",       "--json",         "--engine",        "--threads",
          "--help",        "--version",      "Exit status",    "--fill T/M FILE", "--trim T/M FILE",
          "--build T/M",   "--numbers LIST", "--out NEW.txt",  "--seconds S",     "--seed X"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    // One example of each wheel command, as the program is called.
    for (const char* example :
         {"\n  sysproof6 --build 3/6 --numbers 1-14 --out built.txt --seconds 1\n",
          "\n  sysproof6 --fill 4/6 wheel.txt --out filled.txt",
          "\n  sysproof6 --trim 4/6 wheel.txt --out trimmed.txt --seconds 1\n"}) {
        // The line end and two spaces in front tie each example to the start of an indented line.
        // The build and trim examples also end in a line end, so nothing may follow their last
        // option; the one for --fill leaves its end open.
        EXPECT_NE(usage.find(example), std::string::npos) << example;
    }
}

TEST(VersionText, NamesProgramAndGame) {
    // The version number is written out, so a new number has to be entered here too. The line end
    // belongs to the text itself.
    EXPECT_EQ(versionText("sysproof", "7/39"), "sysproof 1.0.0 (7/39 lottery)\n");
}

}  // namespace
}  // namespace sysproof
