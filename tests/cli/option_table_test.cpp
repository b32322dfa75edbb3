// Every program reads its command line through one table of options, so the same
// mistake gets the same sentence whatever the program and the mode.

#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/check_arguments.h"
#include "tests/support/program_runs.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using Args = std::vector<std::string>;
using testing::Outcome;

// The name is used twice: it is what the test prints on a failure, and it is the text the program
// must put before and after its refusal, so it has to match the name the program gives itself.
struct ProgramUnderTest {
    std::string name;
    std::function<Outcome(const Args&)> run;
    Args game;  // what comes before the mode: sysproof-any's --game
};

// Built on the first call and kept for the whole run, so the reference stays valid. The first two
// programs play one fixed game each and need no words before the mode.
const std::vector<ProgramUnderTest>& programs() {
    static const std::vector<ProgramUnderTest> all{
        {"sysproof", [](const Args& args) { return testing::runProgram<Lotto7of39>(args); }, {}},
        {"sysproof6", [](const Args& args) { return testing::runProgram<Lotto6of60>(args); }, {}},
        {"sysproof-any",
         [](const Args& args) { return testing::runAnyProgram(args); },
         {"--game", "6/49"}},
    };
    return all;
}

// None of these lines holds an option that a mistake below adds, except --check in its own mode.
// So the added words are the only thing wrong, and "given twice" comes from the mistake itself.
struct ModeLine {
    std::string name;  // the mode's option
    Args args;         // a right line of that mode, files that do not exist included
};

// A mode missing from this list is not tried by the tests that loop over it. The guarantee 3/4
// keeps to T <= M, so the wheel lines are not refused for that reason first.
const std::vector<ModeLine> runModes{
    {"--check", {"--check", "w.txt"}},
    {"--analyze", {"--analyze", "w.txt"}},
    {"--fill", {"--fill", "3/4", "w.txt", "--out", "o.txt"}},
    {"--trim", {"--trim", "3/4", "w.txt", "--out", "o.txt"}},
    {"--build", {"--build", "3/4", "--numbers", "1-9", "--out", "o.txt"}},
};

struct Mistake {
    // These words go at the very end of the line. That is what leaves a bare "--threads" without a
    // value: any word after it could be read as one.
    Args added;  // to a right line
    // The sentence for the mode it is added to; "" where it is no mistake in that mode.
    std::function<std::string(const std::string& mode)> sentence;
};

// The lambda holds its own copy of the sentence, so the function it returns may outlive the
// argument. The mode is ignored.
std::function<std::string(const std::string&)> always(std::string sentence) {
    return [sentence](const std::string&) { return sentence; };
}

// These strings must stay above the list of mistakes: objects at namespace scope in one file are
// initialized from top to bottom, and the list joins threadsRange into its sentences while it is
// being built.
const std::string threadsRange = "--threads takes a whole number from 0 (every core) to 1024";
const std::string checkOrAnalysis = "--check FILE or --analyze FILE";
const std::string wheelCommands = "--fill T/M FILE, --trim T/M FILE or --build T/M";

// The order matters: a test below picks rows 0, 3, 4 and 7 by index. A row inserted before the
// eighth would silently change which mistakes that test tries, so new rows belong at the end.
const std::vector<Mistake> mistakes{
    {{"--bogus"}, always("there is no option \"--bogus\"")},
    {{"--bogus=3"}, always("there is no option \"--bogus=3\"")},
    {{"-j"}, always("there is no option \"-j\"")},
    {{"--threads"}, always(threadsRange)},
    {{"--threads", "1025"}, always(threadsRange + ", not \"1025\"")},
    {{"--threads=-1"}, always(threadsRange + ", not \"-1\"")},
    {{"--threads", "2", "--threads", "2"}, always("--threads is given twice; give it once")},
    {{"--json", "--json"}, always("--json is given twice; give it once")},
    {{"--json=yes"}, always("--json takes no value, but was given \"yes\"")},
    {{"b.txt"},
     [](const std::string& mode) {
         // A build has no place for a file at all, while the other four modes already have theirs
         // in "w.txt", which makes "b.txt" the second.
         return mode == "--build" ? "--build makes a wheel from nothing and reads no file"
                                  : mode + " reads one file, but \"b.txt\" was given too";
     }},
    {{"--engine", "fast"},
     [](const std::string& mode) {
         // Both modes that take --engine give "" and are passed over, so this row is tried with
         // --fill, --trim and --build.
         return mode == "--check" || mode == "--analyze"
                    ? ""
                    : "--engine only goes with " + checkOrAnalysis;
     }},
    {{"--seed", "3"},
     [](const std::string& mode) {
         return mode == "--check" || mode == "--analyze" ? "--seed only goes with " + wheelCommands
                                                         : "";
     }},
    {{"--holes", "h.csv"},
     [](const std::string& mode) {
         return mode == "--analyze" ? "" : "--holes only goes with --analyze FILE";
     }},
    {{"--check", "x.txt"},
     [](const std::string& mode) {
         // Added to "--check w.txt" the option is a repeat; added to "--fill 3/4 w.txt ..." it is
         // a conflict. The conflict names --check first although it comes last on the line.
         return mode == "--check" ? "--check is given twice; give it once"
                                  : "--check and " + mode + " do not go together; give one of them";
     }},
};

// The whole error text is compared, so a second line or a missing full stop fails too. For
// sysproof6 and "--bogus" it must be: sysproof6: there is no option "--bogus" (see sysproof6
// --help).
void expectRefused(const ProgramUnderTest& program, const Args& args, const std::string& sentence) {
    SCOPED_TRACE(program.name + " " + ::testing::PrintToString(args));
    const Outcome outcome = program.run(args);
    EXPECT_EQ(outcome.status, exitWrongUse);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              program.name + ": " + sentence + " (see " + program.name + " --help).\n");
    // Wrong use has to be found before the program reserves its store, so a mistyped line costs no
    // memory for a check that will not run.
    EXPECT_FALSE(outcome.storeReserved);
}

// Fourteen mistakes in five modes make 70 lines, of which 6 are right in their mode and skipped;
// the other 64 run in each of the three programs. The files named do not exist, so a program that
// opened them before judging the line would give another sentence.
TEST(Refusals, TheSameMistakeGetsTheSameSentenceInEveryProgramAndMode) {
    for (const ProgramUnderTest& program : programs()) {
        for (const ModeLine& mode : runModes) {
            for (const Mistake& mistake : mistakes) {
                const std::string sentence = mistake.sentence(mode.name);
                if (sentence.empty()) {
                    continue;
                }
                Args args = program.game;
                args.insert(args.end(), mode.args.begin(), mode.args.end());
                args.insert(args.end(), mistake.added.begin(), mistake.added.end());
                expectRefused(program, args, sentence);
            }
        }
    }
}

// Without a mode the line's words are read by the same rows before anything else.
TEST(Refusals, WordsWithoutAModeAreReadAsInEveryMode) {
    for (const ProgramUnderTest& program : programs()) {
        // Chosen by index: an unknown option, --threads without a value, --threads 1025 and --json
        // twice. All four sentences ignore the mode, which is why an empty mode name can be passed
        // below.
        for (const Mistake& mistake : {mistakes[0], mistakes[3], mistakes[4], mistakes[7]}) {
            Args args = program.game;
            args.insert(args.end(), mistake.added.begin(), mistake.added.end());
            expectRefused(program, args, mistake.sentence(""));
        }
        // This line lacks a mode as well, yet the refusal must be about --seed, in the same words
        // as under --check or --analyze.
        Args wheelOption = program.game;
        wheelOption.insert(wheelOption.end(), {"w.txt", "--seed", "3"});
        expectRefused(program, wheelOption, "--seed only goes with " + wheelCommands);
    }
}

// "Every core" in every mode: the check's, the analysis's and the wheel commands' alike.
TEST(OptionTable, ThreadsZeroIsEveryCoreInEveryMode) {
    for (const ModeLine& mode : runModes) {
        Args args = mode.args;
        args.insert(args.end(), {"--threads", "0"});
        const Invocation invocation = parseArguments(args);
        ASSERT_NE(invocation.kind, Invocation::Kind::Wrong) << invocation.problem;
        // Each mode keeps its threads in a member of its own. Adding the three saves choosing one
        // by mode, and the sum is 0 when the members the line does not set stay at 0 too.
        EXPECT_EQ(
            invocation.check.threads + invocation.analyze.run.threads + invocation.wheel.threads,
            0);
    }
}

// The line mixes "--fill=4/6" with "--seed 7" on purpose: both ways of giving a value must end in
// the same fields.
TEST(OptionTable, WheelCommandsParseAsMeant) {
    const Invocation fill =
        parseArguments({"--fill=4/6", "w.txt", "--out=o.txt", "--numbers", "1-10,15", "--seconds",
                        "0.5", "--seed", "7", "--threads", "3", "--json", "--field-stream"});
    ASSERT_EQ(fill.kind, Invocation::Kind::Wheel) << fill.problem;
    EXPECT_EQ(fill.wheel.task, wheel::WheelTask::fill);
    EXPECT_EQ(fill.wheel.hits, 4);
    EXPECT_EQ(fill.wheel.drawn, 6);
    EXPECT_EQ(fill.wheel.file, "w.txt");
    EXPECT_EQ(fill.wheel.out, "o.txt");
    // 1-10 gives ten numbers and 15 one more.
    EXPECT_EQ(fill.wheel.numbers.size(), 11u);
    // 0.5 has an exact binary form, so comparing for equality is sound here; a value such as 0.3
    // would lean on rounding.
    EXPECT_EQ(fill.wheel.seconds, 0.5);
    EXPECT_EQ(fill.wheel.seed, 7u);
    EXPECT_EQ(fill.wheel.threads, 3);
    EXPECT_TRUE(fill.wheel.json);
    EXPECT_EQ(fill.wheel.readMode, ReadMode::fieldStream);

    const Invocation build = parseArguments({"--build", "3/6", "--numbers", "1-14", "--out", "b"});
    ASSERT_EQ(build.kind, Invocation::Kind::Wheel) << build.problem;
    EXPECT_EQ(build.wheel.task, wheel::WheelTask::build);
    // The line gives no seconds, seed or threads, so these three are the defaults, and changing
    // one has to be done here as well.
    EXPECT_EQ(build.wheel.seconds, 10);
    EXPECT_EQ(build.wheel.seed, 1u);
    EXPECT_EQ(build.wheel.threads, 0);
}

// Several lines have more than one thing wrong and so fix which is told first: a bare --build
// lacks its guarantee, numbers and output, and hears of the guarantee. After --out, "--json" is
// not taken as a file name, but after --seed, "-1" is taken as the value and quoted back.
TEST(OptionTable, WheelCommandsSayWhatIsMissingOrWrong) {
    const std::pair<Args, std::string> cases[] = {
        {{"--fill", "4/6", "--out", "o"}, "--fill needs the name of a system file"},
        {{"--trim", "4/6", "", "--out", "o"}, "--trim needs the name of a system file"},
        {{"--fill", "4/6", "w"}, "--out NEW.txt is needed: the wheel is written to a new file"},
        {{"--fill", "4/6", "w", "--out"}, "--out needs the name of a file to write"},
        {{"--fill", "4/6", "w", "--out", "--json"}, "--out needs the name of a file to write"},
        {{"--build", "3/6", "--out", "o"}, "--build needs --numbers LIST, such as 1-49"},
        {{"--fill", "7/6", "w", "--out", "o"},
         "--fill needs a guarantee T/M with 1 <= T <= M, not \"7/6\""},
        {{"--build"}, "--build needs a guarantee T/M with 1 <= T <= M"},
        {{"--fill", "4/6", "w", "--out", "o", "--numbers", "1-9", "--all-numbers"},
         "--numbers and --all-numbers do not go together; give one of them"},
        {{"--trim", "4/6", "w", "--out", "o", "--numbers", "1-9"},
         "--numbers only goes with --fill T/M FILE or --build T/M"},
        {{"--build", "3/6", "--numbers", "1-9", "--out", "o", "--all-numbers"},
         "--all-numbers only goes with --analyze FILE or --fill T/M FILE"},
        {{"--build", "3/6", "--numbers", "9-1", "--out", "o"},
         "--numbers needs a list such as 1-49 or 3,7,11, not \"9-1\""},
        {{"--build", "3/6", "--numbers", "1-9", "--out", "o", "--seconds", "0"},
         "--seconds needs a number of seconds above 0, not \"0\""},
        {{"--build", "3/6", "--numbers", "1-9", "--out", "o", "--seed", "-1"},
         "--seed needs a whole number, not \"-1\""},
        {{"--fill", "4/6", "w", "--trim", "4/6"},
         "--fill and --trim do not go together; give one of them"},
    };
    for (const auto& [args, problem] : cases) {
        const Invocation invocation = parseArguments(args);
        EXPECT_EQ(invocation.kind, Invocation::Kind::Wrong) << problem;
        // The problem is the bare sentence; the program's name and the pointer to --help are not
        // part of it.
        EXPECT_EQ(invocation.problem, problem);
    }
}

// Each option once, each with a help line; a mode's option asks for a mode of its own.
TEST(OptionTable, EveryOptionOnceWithItsHelp) {
    std::set<std::string_view> names;
    std::set<Mode> modes;
    for (const OptionRow& row : optionTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_FALSE(row.help.empty()) << row.name;
        // An option has a name for its value in the help exactly when it takes one.
        EXPECT_EQ(row.takes == Takes::nothing, row.valueName.empty()) << row.name;
        if (row.starts) {
            // The insert fails if two options start the same mode. The check after it makes sure
            // that an option is allowed in the mode it starts.
            EXPECT_TRUE(modes.insert(*row.starts).second) << row.name;
            EXPECT_TRUE(row.modes.has(*row.starts)) << row.name;
        }
        for (const Program program : {Program::builtIn, Program::anyGame}) {
            // Compares addresses, not names: the lookup must return this very row for a program
            // that has the option, and not this row for one that does not. That only works while
            // the table is one lasting object, not a copy made per call.
            EXPECT_EQ(findOption(row.name, program) == &row, !row.only || *row.only == program)
                << row.name;
        }
    }
    // A new mode with an option that starts it changes this count; the list of mode lines near the
    // top holds five and is extended by hand.
    EXPECT_EQ(modes.size(), 6u);
}

}  // namespace
}  // namespace sysproof
