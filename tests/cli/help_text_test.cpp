// The help of each program is written from the option table: every option of the
// program is in it, its examples run as shown, and the manual pages and the README name
// every option of the table and no other.

#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/any_arguments.h"
#include "cli/check_arguments.h"
#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

using Args = std::vector<std::string>;
using testing::Outcome;

const std::string examples = SYSPROOF_EXAMPLES_DIR;

std::string sourceFile(const std::string& path) {
    std::ifstream in(examples + "/../" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool inOptionName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Every "--name" a text names, a letter after the dashes and no name character before
// them; troff writes each '-' as "\-". (Plain scanning: GCC 12 under the address
// sanitizer warns inside std::regex.)
std::set<std::string> optionsNamedIn(const std::string& written) {
    std::string text;
    for (std::size_t at = 0; at < written.size(); ++at) {
        if (!(written[at] == '\\' && at + 1 < written.size() && written[at + 1] == '-')) {
            text += written[at];
        }
    }
    std::set<std::string> names;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1)) {
        const bool startsName = (at == 0 || !inOptionName(text[at - 1])) && at + 2 < text.size() &&
                                text[at + 2] >= 'a' && text[at + 2] <= 'z';
        if (!startsName) {
            continue;
        }
        std::size_t end = at + 2;
        while (end < text.size() && inOptionName(text[end])) {
            ++end;
        }
        names.insert(text.substr(at, end - at));
        at = end - 1;
    }
    return names;
}

std::set<std::string> optionsOf(Program program) {
    std::set<std::string> names;
    for (const OptionRow& row : optionTable()) {
        if (!row.only || *row.only == program) {
            names.insert(std::string(row.name));
        }
    }
    return names;
}

TEST(HelpText, NamesEveryOptionOfTheProgramAndNoOther) {
    const std::pair<Program, std::string> helps[] = {
        {Program::builtIn, usageText("sysproof6", "6/60")},
        {Program::anyGame, anyUsageText()},
    };
    for (const auto& [program, help] : helps) {
        EXPECT_EQ(optionsNamedIn(help), optionsOf(program)) << help;
        for (const std::string_view line : {std::string_view(help)}) {
            std::size_t start = 0;
            while (start < line.size()) {
                const std::size_t end = line.find('\n', start);
                EXPECT_LE(end - start, 80u) << line.substr(start, end - start);
                start = end + 1;
            }
        }
    }
}

// The manual pages and the README hold the options as the table has them: each option
// of the program named, and no option the program does not have.
TEST(HelpText, ManualPagesAndReadmeNameTheTableOptions) {
    const std::set<std::string> builtIn = optionsOf(Program::builtIn);
    const std::set<std::string> any = optionsOf(Program::anyGame);
    std::set<std::string> all = builtIn;
    all.insert(any.begin(), any.end());
    // The README names other tools' options too: cmake's and apt-get's.
    std::set<std::string> readme = optionsNamedIn(sourceFile("README.md"));
    for (const char* tool : {"--preset", "--target", "--no-install-recommends"}) {
        EXPECT_EQ(readme.erase(tool), 1u) << tool;
    }
    EXPECT_EQ(readme, all);
    EXPECT_EQ(optionsNamedIn(sourceFile("packaging/linux/program.1.in")), builtIn);
    EXPECT_EQ(optionsNamedIn(sourceFile("packaging/linux/sysproof-any.1.in")), any);
    // The Windows read-me is short: it names only options that exist.
    for (const std::string& name : optionsNamedIn(sourceFile("packaging/windows/README.txt.in"))) {
        EXPECT_EQ(all.count(name), 1u) << name;
    }
}

struct ProgramExamples {
    std::string name;
    Program program;
    std::string help;
    std::function<Outcome(const Args&)> run;
};

// A bundled wheel of the game an example line is for.
std::string wheelFor(const std::string& program, const Args& example) {
    std::string game = program == "sysproof" ? "7of39" : program == "sysproof6" ? "6of60" : "";
    if (example.size() > 1 && example[0] == "--game") {
        game = example[1];
        if (const std::size_t slash = game.find('/'); slash != std::string::npos) {
            game.replace(slash, 1, "of");
        }
    }
    for (const char* file : {"wheel-7of39-14numbers-4if6.txt", "wheel-6of60-12numbers-4if6.txt",
                             "wheel-6of49-12numbers-4if6.txt", "wheel-5of35-11numbers-3if5.txt",
                             "wheel-6of90-14numbers-3if5.txt"}) {
        if (std::string(file).find("-" + game + "-") != std::string::npos) {
            return examples + "/" + file;
        }
    }
    ADD_FAILURE() << "no bundled wheel of " << game;
    return "";
}

TEST(HelpText, ExamplesRunAsShown) {
    const ProgramExamples programs[] = {
        {"sysproof", Program::builtIn, usageText("sysproof", "7/39"),
         [](const Args& args) { return testing::runProgram<Lotto7of39>(args); }},
        {"sysproof6", Program::builtIn, usageText("sysproof6", "6/60"),
         [](const Args& args) { return testing::runProgram<Lotto6of60>(args); }},
        {"sysproof-any", Program::anyGame, anyUsageText(),
         [](const Args& args) { return testing::runAnyProgram(args); }},
    };
    for (const ProgramExamples& program : programs) {
        for (const Args& example : helpExamples(program.program)) {
            std::string shown = "\n  " + program.name;
            for (const std::string& word : example) {
                shown += " " + word;
            }
            SCOPED_TRACE(shown);
            EXPECT_NE(program.help.find(shown + "\n"), std::string::npos) << program.help;
            const testing::OutputFolder folder;
            Args args;
            for (const std::string& word : example) {
                const bool written = word.find('.') != std::string::npos && word != "wheel.txt";
                args.push_back(word == "wheel.txt" ? wheelFor(program.name, example)
                               : written           ? folder.file(word)
                                                   : word);
            }
            const Outcome outcome = program.run(args);
            EXPECT_EQ(outcome.status, exitChecked) << outcome.err;
            EXPECT_NE(outcome.out, "");
        }
    }
}

}  // namespace
}  // namespace sysproof
