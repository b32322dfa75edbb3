// The same awkward files chosen in the window: after a good system was read, choosing
// one that cannot be opened leaves the window showing no lines, with "Test data" off,
// exactly as for a file without a valid line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/system_process.h"
#include "tests/hardening/file_conditions.h"
#include "tests/hardening/scratch_folder.h"
#include "ui/control_ids.h"
#include "ui/digit_mask.h"
#include "ui/main_controller.h"
#include "ui/main_window_host.h"
#include "verify/coverage_pass.h"
#include "verify/pass_results.h"

namespace sysproof::hardening {
namespace {

using Game = Lotto7of39;

// A window whose file dialog answers whatever the test picked last.
class PickingWindow final : public MainWindowHost {
  public:
    void setControlText(int controlId, std::string_view text) override {
        texts[controlId] = std::string(text);
    }
    void enableControl(int controlId, bool enabled) override { enabled_[controlId] = enabled; }
    void enableWindow(bool enabled) override { windowEnabled = enabled; }
    std::string chooseSystemFile() override { return picked; }
    void closeMainWindow() override {}
    void showMessage(const std::string& message) override { messages.push_back(message); }
    bool offerAction(const std::string& message, std::string_view) override {
        messages.push_back(message);
        return false;
    }

    bool controlEnabled(int controlId) const {
        const auto it = enabled_.find(controlId);
        return it != enabled_.end() && it->second;
    }

    std::string picked;
    std::vector<std::string> messages;
    std::map<int, std::string> texts;
    bool windowEnabled = true;

  private:
    std::map<int, bool> enabled_;
};

class WindowFileConditions : public ::testing::Test {
  protected:
    WindowFileConditions() { controller.attach(window); }

    void pick(const std::string& path) {
        window.picked = path;
        controller.command(control::readFile);
    }

    void expectShown(int lineCount, int highestNumber) {
        EXPECT_EQ(store.lineCount(), lineCount);
        EXPECT_EQ(store.highestNumber(), highestNumber);
        EXPECT_EQ(window.texts[control::lineCount],
                  formatMasked(lineCount, masks::runningLineCount));
        EXPECT_EQ(window.texts[control::highestNumber],
                  formatMasked(highestNumber, masks::highestNumber));
        EXPECT_EQ(window.controlEnabled(control::testData), lineCount > 0);
        EXPECT_EQ(window.texts[control::estimate].empty(), lineCount == 0);
        EXPECT_TRUE(window.windowEnabled);
    }

    static constexpr std::int32_t capacity = 16;
    std::vector<std::int32_t> block = std::vector<std::int32_t>(capacity * Game::pickSize);
    SystemStore<Game> store{block.data(), capacity};
    platform::SystemProcess process;
    GameCheckSession<Game> session{store, process, EngineOptions{}};
    MainController controller{session};
    PickingWindow window;
    const ScratchFolder folder;
};

TEST_F(WindowFileConditions, UnopenableFileAfterAGoodOneShowsNoLines) {
    const std::string good = folder.write("good.txt", sevenOfThirtyNineExample());
    for (const UnopenableFile& file : unopenableFiles(folder)) {
        SCOPED_TRACE(file.name);
        pick(good);
        expectShown(3, 38);
        pick(file.path);
        EXPECT_FALSE(controller.record().stats.opened);
        EXPECT_EQ(window.texts[control::filePath], file.path);
        expectShown(0, 0);
    }
}

// A file that opens but cannot be read is told as the headless modes tell it, and none
// of it is kept: no lines, "Test data" off.
TEST_F(WindowFileConditions, ReadErrorIsToldAndKeepsNoLine) {
    const std::string good = folder.write("good.txt", sevenOfThirtyNineExample());
    pick(good);
    expectShown(3, 38);
    window.messages.clear();
    const std::string unreadable = "/proc/self/mem";  // opens, but reading at 0 fails
    pick(unreadable);
    expectShown(0, 0);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], "cannot read \"" + unreadable + "\": input/output error.");
}

// Goes down into a chain of new folders, one step at a time, until the current folder's
// full path is longer than `length`; on leaving, climbs back and removes them all. Every
// step is relative: the full path is longer than the system takes in one call.
class DeepCurrentFolder {
  public:
    DeepCurrentFolder(const std::filesystem::path& under, std::size_t length)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(under);
        for (std::size_t depth = under.string().size(); depth <= length;
             depth += 1 + step_.size()) {
            if (::mkdir(step_.c_str(), 0700) != 0 || ::chdir(step_.c_str()) != 0) {
                break;
            }
            ++levels_;
        }
    }
    ~DeepCurrentFolder() {
        for (; levels_ > 0; --levels_) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(".", ignored)) {
                std::filesystem::remove(entry.path(), ignored);
            }
            [[maybe_unused]] const int up = ::chdir("..");
            ::rmdir(step_.c_str());
        }
        std::filesystem::current_path(saved_);
    }
    DeepCurrentFolder(const DeepCurrentFolder&) = delete;
    DeepCurrentFolder& operator=(const DeepCurrentFolder&) = delete;
    int levels() const { return levels_; }

  private:
    const std::filesystem::path saved_;
    const std::string step_ = std::string(200, 'd');
    int levels_ = 0;
};

TEST_F(WindowFileConditions, ShortNameInAVeryDeepFolderIsReadByThatName) {
    const DeepCurrentFolder deep(folder.path(), 5000);
    ASSERT_GE(deep.levels(), 20);
    std::ofstream("system.txt", std::ios::binary) << sevenOfThirtyNineExample();
    controller.openFile("system.txt");
    EXPECT_TRUE(controller.record().stats.opened) << controller.record().stats.openFailure;
    expectShown(3, 38);
    EXPECT_EQ(controller.systemFilePath(), "system.txt");
    // No failure to tell: only that the example's lines leave numbers of 1..38 unused.
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind("The lines use ", 0), 0u) << window.messages[0];
}

TEST_F(WindowFileConditions, OpenedFilesShowTheirCounts) {
    for (const ReadableFile& file : readableFiles(folder)) {
        SCOPED_TRACE(file.name);
        pick(file.path);
        EXPECT_TRUE(controller.record().stats.opened);
        expectShown(file.lineCount, file.highestNumber);
    }
}

}  // namespace
}  // namespace sysproof::hardening
