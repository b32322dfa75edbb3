/*
 * Composes the whole --help text from the option table, so usage lines, option groups and their
 * order follow the table's rows. helpText drives it: usage per mode first, then the description,
 * the rows that start a mode, the remaining options grouped by the modes they go with, the
 * information rows, the examples and the exit statuses. Rows meant for the other program are
 * filtered out of the usage and the groups by hasOption. Most prose passes through wrapped, which
 * breaks lines only at plain spaces.
 */
#include "cli/help_text.h"

#include <initializer_list>

#include "core/any_game.h"
#include "core/growing_system_store.h"

namespace sysproof {
namespace {

constexpr std::size_t helpWidth = 80;
constexpr std::size_t nameColumn = 20;  // where the help lines start

// The pieces are views, so what they point to must live until the call returns; a temporary string
// made in the call's own argument list does.
void append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) {
        text += piece;
    }
}

// words wrapped at helpWidth, the first line after first, the others after next.
std::string wrapped(std::string_view words, const std::string& first, const std::string& next) {
    std::string text = first;
    std::size_t column = first.size();
    // A break is taken only when the line already holds a word, so a word too long for the width
    // gets a line to itself and runs over instead of causing endless empty lines.
    bool lineEmpty = true;
    while (!words.empty()) {
        const std::size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
        // The extra 1 is the space before the word. At column 74 a word of 5 fits exactly, 74 + 1
        // + 5 = 80, while a word of 6 moves to the next line.
        if (!lineEmpty && column + 1 + word.size() > helpWidth) {
            append(text, {"\n", next});
            column = next.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        lineEmpty = false;
    }
    text += '\n';
    return text;
}

// A row with no program set belongs to both.
bool hasOption(const OptionRow& row, Program program) {
    return !row.only || *row.only == program;
}

// Rows with nothing to apply are kept out of the usage lines and the groups; helpText prints them
// after the groups.
bool isInformation(const OptionRow& row) {
    return row.apply == nullptr;
}

std::string nameAndValue(const OptionRow& row) {
    std::string text(row.name);
    if (!row.valueName.empty()) {
        append(text, {" ", row.valueName});
    }
    return text;
}

// When no row starts the mode, the table's first row is answered, so the table must not be empty.
// The reference points into the table, which has to outlive its use.
const OptionRow& modeRow(Mode mode) {
    for (const OptionRow& row : optionTable()) {
        if (row.starts == mode) {
            return row;
        }
    }
    return optionTable().front();
}

// "sysproof --check FILE [--json] ...", the options in the table's order, those the
// mode cannot go without first.
std::string usageOfMode(Program program, std::string_view programName, Mode mode) {
    std::vector<std::string> words;
    // Game rules the mode requires stand before the mode itself. The later loop skips these same
    // rows, or they would appear twice.
    for (const OptionRow& row : optionTable()) {
        if (row.gameRule && hasOption(row, program) && row.required.has(mode)) {
            words.push_back(nameAndValue(row));
        }
    }
    words.emplace_back(modeUsage(mode));
    // Two passes over the table: required options first and bare, then the optional ones in
    // brackets, each pass in table order.
    for (const bool required : {true, false}) {
        for (const OptionRow& row : optionTable()) {
            // The draws alone are asked for by --draws itself, which no row starts.
            const bool namesTheMode = mode == Mode::draws && row.name == "--draws";
            if (row.starts || namesTheMode || !hasOption(row, program) || !row.modes.has(mode) ||
                isInformation(row) || (row.gameRule && row.required.has(mode)) ||
                row.required.has(mode) != required) {
                continue;
            }
            std::string word = required ? std::string() : std::string("[");
            append(word, {nameAndValue(row), required ? "" : "]"});
            words.push_back(std::move(word));
        }
    }
    std::string line;
    for (const std::string& word : words) {
        // A word of the usage is never broken at its inner space.
        std::string kept = word;
        // The wrapper splits at plain spaces, so the spaces inside a word such as "[--report
        // FILE]" are hidden behind a control character and restored after wrapping. One character
        // replaces one, which leaves the measured widths right.
        for (char& c : kept) {
            c = c == ' ' ? '\x1f' : c;
        }
        append(line, {line.empty() ? "" : " ", kept});
    }
    // Seven columns for "Usage: " or its blanks, the program name and one space: "sysproof" gives
    // 7 + 8 + 1 = 16, so wrapped lines start under the first word after the name.
    const std::string indent(7 + programName.size() + 1, ' ');
    std::string first = "       ";
    append(first, {programName, " "});
    std::string text = wrapped(line, first, indent);
    for (char& c : text) {
        c = c == '\x1f' ? ' ' : c;
    }
    return text;
}

std::string optionLine(const OptionRow& row) {
    std::string name = "  ";
    name += row.starts ? std::string(modeUsage(*row.starts)) : nameAndValue(row);
    if (!row.alias.empty()) {
        append(name, {", ", row.alias});
    }
    // A name of 12 characters gets 8 spaces to reach the help column. One of 20 or more gets a
    // single space and its help starts further right, while the continuation lines still start at
    // the column.
    name += name.size() < nameColumn ? std::string(nameColumn - name.size(), ' ') : " ";
    std::string help(row.help);
    if (!row.defaultValue.empty()) {
        append(help, {"; by default ", row.defaultValue});
    }
    return wrapped(help, name, std::string(nameColumn, ' '));
}

// "--check, --analyze or --fill", for a group's heading.
std::string modeNames(const ModeSet& modes, Program program) {
    std::vector<std::string_view> names;
    for (const OptionRow& row : optionTable()) {
        if (row.starts && modes.has(*row.starts) && hasOption(row, program)) {
            names.push_back(row.name);
        }
        // No row starts the draws mode, so it is added by hand right after the analyze row to
        // appear in the heading.
        if (row.starts == Mode::analyze && modes.has(Mode::draws)) {
            names.push_back(modeUsage(Mode::draws));
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by "or" and the earlier ones by commas: three names read "a, b
        // or c", two read "a or b".
        append(text, {i == 0 ? "" : i + 1 == names.size() ? " or " : ", ", names[i]});
    }
    if (names.size() == 1) {
        text += " only";
    }
    return text;
}

// Compares only the modes listed here. A new mode has to join the list, or options that differ in
// that mode alone would share one group and one heading.
bool sameModes(const ModeSet& a, const ModeSet& b) {
    for (const Mode mode : {Mode::window, Mode::check, Mode::analyze, Mode::draws, Mode::dialog,
                            Mode::fill, Mode::trim, Mode::build}) {
        if (a.has(mode) != b.has(mode)) {
            return false;
        }
    }
    return true;
}

// Each option once, under the modes it goes with; the game's rules together.
std::string optionGroups(Program program) {
    std::string text;
    // Rows already printed are remembered by address, which works only while optionTable() gives
    // the same rows on each call.
    std::vector<const OptionRow*> shown;
    for (const OptionRow& first : optionTable()) {
        if (first.starts || isInformation(first) || !hasOption(first, program)) {
            continue;
        }
        bool done = false;
        for (const OptionRow* row : shown) {
            done = done || row == &first;
        }
        if (done) {
            continue;
        }
        if (first.gameRule) {
            text += "The game:\n";
        } else {
            append(text, {"With ", modeNames(first.modes, program), ":\n"});
        }
        // The whole table is searched again, so rows of a group come together even when they are
        // apart in the table. Game rules form one group whatever their modes. The row that opened
        // the group matches itself, so it is recorded too and its group is not printed again.
        for (const OptionRow& row : optionTable()) {
            const bool sameGroup = row.gameRule == first.gameRule &&
                                   (row.gameRule || sameModes(row.modes, first.modes));
            if (!row.starts && !isInformation(row) && hasOption(row, program) && sameGroup) {
                text += optionLine(row);
                shown.push_back(&row);
            }
        }
        text += "\n";
    }
    return text;
}

std::string description(Program program, std::string_view gameLabel) {
    std::string words;
    if (program == Program::anyGame) {
        words =
            "Checks an abbreviated system (a wheel) for any lotto game in which K numbers are "
            "drawn from 1 to N: a text file of combinations, one per line, each with or "
            "without its combination number. It reads the file by the same rules as sysproof "
            "and sysproof6 and answers as they do; it has no window.";
    } else {
        append(words, {"Checks an abbreviated system (a wheel) for the ", gameLabel,
                       " lottery: a text file of combinations, one per line, each with or "
                       "without its combination number. Without a mode the window opens; "
                       "given FILE, it reads FILE at once."});
    }
    // Empty prefixes make the paragraph start and continue at the left edge.
    std::string text = wrapped(words, "", "");
    text += "\n";
    text += wrapped(
        "--fill, --trim and --build make a wheel that holds \"T if M\" (every M of its numbers "
        "drawn meet a line in at least T) and write it whole to NEW.txt once the analysis finds "
        "it holding; each prints the lines before and after (\"Lines: 6 before, 19 after (13 "
        "added)\"), the guarantee and every pass before and after, the lower bound and the "
        "time.",
        "", "");
    return text;
}

std::string exitStatuses(Program program) {
    std::string words =
        "Exit status: 0 when it ran (and a claim holds), 1 when the file held no valid line or "
        "a claim fails, 2 when the file cannot be read, an output file is refused or cannot be "
        "made or the arguments are wrong";
    // The sentence grows in the order of the status numbers, each piece bringing its own leading
    // punctuation, so an addition for one program must stand right after the status it qualifies.
    if (program == Program::anyGame) {
        words += " (a game out of the limits too)";
    }
    words += ", 3 when the memory for the system cannot be had";
    if (program == Program::anyGame) {
        append(words, {" or the file holds more than ", std::to_string(growingStoreLineLimit),
                       " valid lines"});
    }
    words +=
        ", 4 when the answer or an output file cannot be written whole, 5 when the wheel found "
        "missed its check and was not written, 6 when --seconds ran out before the search had "
        "any wheel that holds the guarantee.";
    return wrapped(words, "", "");
}

std::string joinedWords(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        append(text, {text.empty() ? "" : " ", word});
    }
    return text;
}

}  // namespace

// Each example is a list of separate arguments, as a program would receive them; helpText joins
// them with spaces for display. Those for any game begin with --game.
std::vector<std::vector<std::string>> helpExamples(Program program) {
    if (program == Program::anyGame) {
        return {
            {"--game", "6/49", "--check", "wheel.txt"},
            {"--game", "5/35", "--analyze", "wheel.txt", "--report", "wheel.html"},
            {"--game", "6/90", "--check", "wheel.txt", "--passes", "6,5", "--json"},
            {"--game", "6/49", "--build", "3/6", "--numbers", "1-9", "--out", "built.txt",
             "--seconds", "1"},
            {"--game", "6/49", "--fill", "4/6", "wheel.txt", "--out", "filled.txt", "--seconds",
             "5"},
            {"--game", "6/49", "--trim", "4/6", "wheel.txt", "--out", "trimmed.txt", "--seconds",
             "1"},
        };
    }
    return {
        {"--check", "wheel.txt"},
        {"--analyze", "wheel.txt", "--report", "wheel.html"},
        {"--build", "3/6", "--numbers", "1-14", "--out", "built.txt", "--seconds", "1"},
        {"--fill", "4/6", "wheel.txt", "--out", "filled.txt", "--seconds", "5"},
        {"--trim", "4/6", "wheel.txt", "--out", "trimmed.txt", "--seconds", "1"},
    };
}

std::string helpText(Program program, std::string_view programName, std::string_view gameLabel) {
    const std::string name(programName);
    std::string text;
    // Only the built-in program has this line, which also carries the "Usage: " label. For the
    // other program the label is set further down.
    if (program == Program::builtIn) {
        append(text, {"Usage: ", name, " [FILE]\n"});
    }
    for (const Mode mode :
         {Mode::check, Mode::analyze, Mode::dialog, Mode::fill, Mode::trim, Mode::build}) {
        if (hasOption(modeRow(mode), program)) {
            text += usageOfMode(program, name, mode);
        }
        // The draws usage follows that of analyze and is written without a check of its own, as no
        // row starts that mode.
        if (mode == Mode::analyze) {
            text += usageOfMode(program, name, Mode::draws);
        }
    }
    append(text, {"       ", name, " --help | --version\n"});
    if (program == Program::anyGame) {
        // The text begins here with the seven blanks of its first usage line. The label is seven
        // characters too, so replacing them keeps the columns aligned. This must come before
        // anything else could be put in front.
        text.replace(0, 7, "Usage: ");
    }
    append(text, {"\n", description(program, gameLabel), "\n"});
    for (const OptionRow& row : optionTable()) {
        if (row.starts && hasOption(row, program)) {
            text += optionLine(row);
        }
    }
    text += "\n";
    text += optionGroups(program);
    for (const OptionRow& row : optionTable()) {
        if (isInformation(row)) {
            text += optionLine(row);
        }
    }
    text += "\nFor example:\n";
    for (const std::vector<std::string>& example : helpExamples(program)) {
        append(text, {"  ", name, " ", joinedWords(example), "\n"});
    }
    append(text, {"\n", exitStatuses(program)});
    return text;
}

}  // namespace sysproof
