// The analysis started from a menu, with the desktop answered by the test: which file
// is read, where the page goes, what the browser is handed and what the user is told.

#include "ui/analyze_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/analysis_page_of_read.h"
#include "core/lottery_profile.h"
#include "platform/desktop.h"
#include "tests/support/store_and_clock.h"
#include "tests/support/test_names.h"
#include "ui/analysis_page.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using P = Lotto7of39;
using testing::crlfLines;
using testing::exampleFile;
using testing::OutputFolder;
using testing::SmallStore;

struct Message {
    std::string text;
    MessageTone tone;
};

class RecordingDesktop : public AnalyzeDialogPort {
  public:
    std::string chosen;          // what the dialog answers
    std::string documents;       // the documents folder it reports
    std::string browserRefusal;  // not empty: the browser cannot be started, for this reason
    int dialogs = 0;
    std::vector<Message> messages;
    std::vector<std::string> opened;

    std::string chooseSystemFile() override {
        ++dialogs;
        return chosen;
    }
    void showMessage(const std::string& message, MessageTone tone) override {
        messages.push_back({message, tone});
    }
    std::string documentsFolder() override { return documents; }
    bool openInBrowser(const std::string& page, std::string& reason) override {
        if (!browserRefusal.empty()) {
            reason = browserRefusal;
            return false;
        }
        opened.push_back(page);
        return true;
    }
};

bool holdsPage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("<svg") != std::string::npos && text.find("</html>") != std::string::npos;
}

// A folder under the page's own name makes the page impossible to write there, as a
// read-only folder does (and this works even for a test run by root). It is not the
// program's to remove, and must still be there afterwards.
void blockPagesIn(const OutputFolder& folder, const std::string& pageName) {
    std::filesystem::create_directory(folder.file(pageName));
}

class AnalyzeDialog : public ::testing::Test {
  protected:
    int run() {
        return runAnalyzeDialog(gameOf<P>(), small.gameStore.analysisStore(), desktop,
                                platform::pathSeparators(), analysisPageOfRead);
    }
    std::string writeSystem(const std::string& name, const std::string& bytes) {
        const std::string path = wheels.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    SmallStore<P> small;
    RecordingDesktop desktop;
    OutputFolder wheels;
    OutputFolder documents;
};

TEST_F(AnalyzeDialog, WritesThePageBesideTheFileAndOpensItSilently) {
    desktop.chosen = writeSystem("my wheel.txt", exampleFile<P>());
    desktop.documents = documents.path();
    EXPECT_EQ(run(), exitChecked);
    const std::string page = wheels.file("my wheel-analysis.html");
    EXPECT_TRUE(holdsPage(page));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{page});
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    EXPECT_EQ(documents.names(), std::vector<std::string>{});
    EXPECT_EQ(wheels.names(), (std::vector<std::string>{"my wheel-analysis.html", "my wheel.txt"}));
}

TEST_F(AnalyzeDialog, CancellingTheDialogDoesNothing) {
    EXPECT_EQ(run(), exitChecked);
    EXPECT_EQ(desktop.dialogs, 1);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(desktop.opened.empty());
}

// A file that cannot be read and a file without a single valid line are told in a
// message box naming the file; no page is written and no browser started.
TEST_F(AnalyzeDialog, AFileWithNothingToAnalyzeIsToldInAMessage) {
    struct Case {
        std::string name;
        std::optional<std::string> bytes;  // none: the file does not exist
        int status;
        std::string messageStart;
    };
    const std::vector<Case> cases = {
        {"gone.txt", std::nullopt, exitWrongUse, "cannot read \"" + wheels.file("gone.txt") + "\""},
        {"empty.txt", "", exitNoValidLine,
         wheels.file("empty.txt") + "\n\n" + noValidLineSentence()},
        {"words.txt", crlfLines({"hello", "1,2,3"}), exitNoValidLine,
         wheels.file("words.txt") + "\n\n" + noValidLineSentence()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop = RecordingDesktop{};
        desktop.chosen = c.bytes ? writeSystem(c.name, *c.bytes) : wheels.file(c.name);
        desktop.documents = documents.path();
        EXPECT_EQ(run(), c.status);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text.rfind(c.messageStart, 0), 0u)
            << desktop.messages[0].text;
        EXPECT_EQ(desktop.messages[0].tone, MessageTone::Error);
        EXPECT_TRUE(desktop.opened.empty());
        EXPECT_FALSE(std::filesystem::exists(wheels.file(analysisPageName(c.name, "/"))));
    }
    EXPECT_EQ(documents.names(), std::vector<std::string>{});
}

TEST_F(AnalyzeDialog, AnUnwritableFolderSendsThePageToTheDocumentsAndSaysWhere) {
    desktop.chosen = writeSystem("wheel.txt", exampleFile<P>());
    blockPagesIn(wheels, "wheel-analysis.html");
    // A trailing separator is not doubled.
    desktop.documents = documents.path() + platform::pathSeparators().front();
    EXPECT_EQ(run(), exitChecked);
    const std::string page = documents.file("wheel-analysis.html");
    EXPECT_TRUE(holdsPage(page));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{page});
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].tone, MessageTone::Information);
    EXPECT_NE(desktop.messages[0].text.find("beside \"" + desktop.chosen + "\""), std::string::npos)
        << desktop.messages[0].text;
    EXPECT_NE(desktop.messages[0].text.find("\n\n" + page), std::string::npos)
        << desktop.messages[0].text;
    EXPECT_EQ(wheels.names(), (std::vector<std::string>{"wheel-analysis.html", "wheel.txt"}));
}

// Nowhere to write: one error message with both reasons, no browser, nothing left.
TEST_F(AnalyzeDialog, APageThatCannotBeWrittenAnywhereIsToldInAMessage) {
    for (const bool documentsExist : {false, true}) {
        SCOPED_TRACE(documentsExist ? "documents blocked" : "no documents folder");
        desktop = RecordingDesktop{};
        desktop.chosen = writeSystem("wheel.txt", exampleFile<P>());
        blockPagesIn(wheels, "wheel-analysis.html");
        if (documentsExist) {
            blockPagesIn(documents, "wheel-analysis.html");
            desktop.documents = documents.path();
        }
        EXPECT_EQ(run(), exitWrongUse);
        ASSERT_EQ(desktop.messages.size(), 1u);
        const std::string& text = desktop.messages[0].text;
        EXPECT_EQ(desktop.messages[0].tone, MessageTone::Error);
        EXPECT_EQ(text.rfind("The analysis page cannot be written, neither beside \"" +
                                 desktop.chosen + "\" (it is a folder",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find(documentsExist ? "documents folder (it is a folder)"
                                           : "documents folder (there is no documents folder)"),
                  std::string::npos)
            << text;
        EXPECT_TRUE(desktop.opened.empty());
        EXPECT_EQ(wheels.names(), (std::vector<std::string>{"wheel-analysis.html", "wheel.txt"}));
    }
}

TEST_F(AnalyzeDialog, ABrowserThatCannotStartIsToldWithWhereThePageIs) {
    desktop.chosen = writeSystem("wheel.txt", exampleFile<P>());
    desktop.browserRefusal = "no program is set to open web pages";
    EXPECT_EQ(run(), exitWrongUse);
    const std::string page = wheels.file("wheel-analysis.html");
    EXPECT_TRUE(holdsPage(page));
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "The analysis page is written to\n\n" + page +
                                            "\n\nbut it cannot be shown: no program is set to "
                                            "open web pages.");
}

struct PageNameCase {
    std::string file;
    std::string separators;
    std::string name;
    std::string folder;
};

class PageName : public ::testing::TestWithParam<PageNameCase> {};

TEST_P(PageName, FollowsTheSystemFile) {
    EXPECT_EQ(analysisPageName(GetParam().file, GetParam().separators), GetParam().name);
    EXPECT_EQ(folderOf(GetParam().file, GetParam().separators), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PageName,
    ::testing::Values(
        PageNameCase{"/home/a/wheel.txt", "/", "wheel-analysis.html", "/home/a"},
        PageNameCase{"C:\\Users\\a\\wheel.TXT", "\\/", "wheel-analysis.html", "C:\\Users\\a"},
        PageNameCase{"C:/mixed\\b.c/wheel", "\\/", "wheel-analysis.html", "C:/mixed\\b.c"},
        // Only the last extension goes; a leading dot is part of the name.
        PageNameCase{"/w/x.tar.txt", "/", "x.tar-analysis.html", "/w"},
        PageNameCase{"/w/.txt", "/", ".txt-analysis.html", "/w"},
        // A backslash is an ordinary character of a Linux name.
        PageNameCase{"/w/a\\b.txt", "/", "a\\b-analysis.html", "/w"},
        PageNameCase{"/wheel.txt", "/", "wheel-analysis.html", "/"},
        PageNameCase{"wheel.txt", "/", "wheel-analysis.html", ""}),
    // The path spelled out: "/wheel.txt" and "wheel.txt" are two cases.
    [](const ::testing::TestParamInfo<PageNameCase>& named) {
        std::string words;
        for (const char c : named.param.file) {
            words += c == '/'    ? " slash "
                     : c == '\\' ? " backslash "
                     : c == '.'  ? " dot "
                                 : std::string(1, c);
        }
        return testing::testNameOf(words);
    });

// The window's button: the lines the window's session read are analysed where they lie,
// with no dialog and no second read, and the page goes beside the file as from the menu.
TEST_F(AnalyzeDialog, TheWindowsButtonAnalysesTheLinesTheWindowRead) {
    const std::string file = writeSystem("own numbers.txt", exampleFile<P>());
    testing::SteppingProcess process;
    const std::unique_ptr<CheckSession> session =
        small.gameStore.openSession(process, EngineOptions{EngineKind::Reference, 1, nullptr});
    SilentReadListener listener;
    const CheckRecord& read = session->read(file, file, listener);
    ASSERT_EQ(read.lineCount, 3);
    // The file changes after the read: the page is of what the window holds.
    writeSystem("own numbers.txt", "");

    const Game game = gameOf<P>();  // the opener holds it by reference, as the window's does
    WindowAnalysisOpener opener(game, small.gameStore.analysisStore(), desktop,
                                platform::pathSeparators(), analysisPageOfRead);
    opener.openAnalysis(file, read);
    const std::string page = wheels.file("own numbers-analysis.html");
    EXPECT_TRUE(holdsPage(page));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{page});
    EXPECT_EQ(desktop.dialogs, 0);
    EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front().text;
    std::ifstream in(page, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<p>3 lines"), std::string::npos) << "the page counts the 3 lines read";
}

}  // namespace
}  // namespace sysproof
