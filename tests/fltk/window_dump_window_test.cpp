// The state dump that the end-to-end tests read from a running program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/lottery_profile.h"
#include "tests/fltk/window_test_support.h"
#include "ui/control_ids.h"
#include "ui/fltk/window_dump.h"

namespace sysproof::fltk {
namespace {

// The final newline adds no empty entry: "a\nb\n" gives two lines, so the size can be compared
// directly with the number of records.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Matching the name together with its tab keeps one control number from matching a longer one that
// starts with the same digits. The result is an empty string when no record has that name.
std::string lineFor(const std::string& text, const std::string& name) {
    for (const std::string& line : linesOf(text)) {
        if (line.rfind(name + "\t", 0) == 0) {
            return line;
        }
    }
    return {};
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WindowDump, OneLineForTheWindowAndOnePerControlWithScreenPositions) {
    testing::ShownWindow shown(mainWindowLayout<Lotto6of60>());
    MainWindow& host = *shown.host;
    // This text holds a real backslash, tab and newline. Written raw, the tab would add a field
    // and the newline would split the record in two, which the line count below would notice.
    host.setControlText(control::filePath, "C:\\wheels\tone\nfile");
    const std::string text = describeWindow(host);
    EXPECT_EQ(linesOf(text).size(), 1u + mainWindowControlCount);

    const Fl_Window& window = host.window();
    EXPECT_EQ(linesOf(text).front(), "window\t1\t" + std::to_string(window.x()) + "\t" +
                                         std::to_string(window.y()) + "\t" +
                                         std::to_string(window.w()) + "\t" +
                                         std::to_string(window.h()) + "\tQuorrel - PELLARD");
    // FLTK places a widget relative to its window, so the expected screen position is the window's
    // origin plus the widget's own.
    const Fl_Widget* button = host.control(control::testData);
    EXPECT_EQ(lineFor(text, "1028"), "1028\t0\t" + std::to_string(window.x() + button->x()) + "\t" +
                                         std::to_string(window.y() + button->y()) + "\t" +
                                         std::to_string(button->w()) + "\t" +
                                         std::to_string(button->h()) + "\tTest data");
    // Everything after the last tab is the text field. That cut works only because a tab inside
    // the text is dumped as a backslash and a "t".
    EXPECT_EQ(lineFor(text, "1027").substr(lineFor(text, "1027").rfind('\t') + 1),
              "C:\\\\wheels\\tone\\nfile");
    host.enableWindow(false);
    EXPECT_EQ(linesOf(describeWindow(host)).front().substr(0, 9), "window\t0\t");
    host.enableWindow(true);
}

TEST(WindowDump, FileIsRewrittenOnlyAfterAChange) {
    testing::ShownWindow shown(mainWindowLayout<Lotto7of39>());
    MainWindow& host = *shown.host;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sysproof-dump-" + std::to_string(getpid()));
    WindowDumpFile dump(path.string());
    dump.update(host);
    EXPECT_EQ(readFile(path), describeWindow(host));

    // Deleting the file makes a needless write visible: if the second update wrote anything, the
    // file would be back.
    std::filesystem::remove(path);
    dump.update(host);  // nothing changed
    EXPECT_FALSE(std::filesystem::exists(path));

    host.setControlText(control::lineCount, "42");
    dump.update(host);
    EXPECT_NE(lineFor(readFile(path), "1025").find("\t42"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace sysproof::fltk
