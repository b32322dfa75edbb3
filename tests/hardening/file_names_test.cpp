// File names a Linux user can have, shown by the real programs: an escape sequence or a
// line break in a name reaches the terminal and the report as an escape, never raw; the
// page and the JSON answer stay valid UTF-8 whatever bytes the name holds; and only "/"
// splits a path, so "back\slash.txt" keeps its whole name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/shown_name.h"
#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"

namespace sysproof::hardening {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string wheelText() {
    return contents(exampleFile("wheel-7of39-9numbers.txt"));
}

bool holdsControlBytes(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

struct NameCase {
    const char* what;
    std::string name;   // as the file is called
    std::string shown;  // as the report and the terminal show it
};

const NameCase nameCases[] = {
    {"an escape sequence", "\x1B[7mred.txt", "\\x1B[7mred.txt"},
    {"a line break that would forge a line", "a\nfile: forged.txt", "a\\x0Afile: forged.txt"},
    {"a carriage return", "over\rwritten.txt", "over\\x0Dwritten.txt"},
    {"a Latin-1 byte", "bad\xFFname.txt", "bad\\xFFname.txt"},
};

TEST(FileNames, TheReportAndTheTerminalShowControlBytesEscaped) {
    const ScratchFolder scratch;
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.write(c.name, wheelText());
        const ChildResult check = runChild({sevenOfThirtyNineProgram, "--check", path});
        ASSERT_TRUE(check.exited && check.exitStatus == 0) << check.describe();
        EXPECT_NE(
            check.out.find("file:            " + scratch.path().string() + "/" + c.shown + "\n"),
            std::string::npos)
            << check.out;
        EXPECT_FALSE(holdsControlBytes(check.out)) << check.out;

        const std::string missing = scratch.path().string() + "/missing-" + c.name;
        const ChildResult refused = runChild({sevenOfThirtyNineProgram, "--check", missing});
        EXPECT_NE(refused.err.find("missing-" + c.shown + "\""), std::string::npos) << refused.err;
        EXPECT_FALSE(holdsControlBytes(refused.err)) << refused.err;

        // The wheel commands' report names the file read and the file written.
        const std::string out = scratch.path().string() + "/out-" + c.name;
        const ChildResult trim = runChild({anyGameProgram, "--game", "7/39", "--trim", "3/4", path,
                                           "--out", out, "--seconds", "0.2", "--threads", "1"});
        ASSERT_TRUE(trim.exited && trim.exitStatus == 0) << trim.describe();
        EXPECT_NE(trim.out.find("Read: " + scratch.path().string() + "/" + c.shown + "\n"),
                  std::string::npos)
            << trim.out;
        EXPECT_NE(trim.out.find("Written: " + scratch.path().string() + "/out-" + c.shown + "\n"),
                  std::string::npos)
            << trim.out;
        EXPECT_FALSE(holdsControlBytes(trim.out)) << trim.out;
    }
}

TEST(FileNames, ThePageAndTheJsonHoldValidUtf8AndTheWholeName) {
    struct PageCase {
        const char* what;
        std::string name;
        std::string title;  // the page's title and heading
    };
    const PageCase cases[] = {
        {"a Latin-1 byte", "bad\xFFname.txt", "bad\\xFFname.txt"},
        {"an escape sequence", "\x1B[7mred.txt", "\\x1B[7mred.txt"},
        {"a backslash, a letter on Linux", "back\\slash.txt", "back\\slash.txt"},
        {"a letter of another script", "Jos\xC3\xA9.txt", "Jos\xC3\xA9.txt"},
    };
    const ScratchFolder scratch;
    const fs::path page = scratch.path() / "page.html";
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.write(c.name, wheelText());
        const ChildResult analysis = runChild(
            {sevenOfThirtyNineProgram, "--analyze", path, "--report", page.string(), "--json"});
        ASSERT_TRUE(analysis.exited && analysis.exitStatus == 0) << analysis.describe();
        const std::string html = contents(page);
        EXPECT_EQ(validUtf8Text(html), html) << "the page holds bytes that are no UTF-8";
        EXPECT_NE(html.find("<title>" + c.title + "</title>"), std::string::npos);
        EXPECT_NE(html.find("<h1>" + c.title + " &middot;"), std::string::npos);
        EXPECT_FALSE(holdsControlBytes(html));

        // nlohmann refuses text that is no UTF-8: a parse is the check.
        const nlohmann::json answer = nlohmann::json::parse(analysis.out, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << analysis.out;
        const std::string file = answer["file"];
        const std::string valid = validUtf8Text(path);
        EXPECT_EQ(file, valid) << "control bytes kept exact, as JSON escapes them";
    }
}

}  // namespace
}  // namespace sysproof::hardening
