// The read-file request through FLTK's own chooser, answered by a robot: its title, its
// filter, the folder it starts in, a cancel and a choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/lottery_profile.h"
#include "tests/fltk/window_test_support.h"
#include "ui/fltk/open_file_dialog.h"
#include "ui/layout.h"

#include <FL/x.H>

namespace sysproof::fltk {
namespace {

namespace fs = std::filesystem;

class FileChooser : public ::testing::Test {
  protected:
    // The current folder belongs to the whole process, so the old one is remembered here and
    // restored in TearDown. The only file lies outside the starting folder, which lets a test
    // choose something elsewhere.
    void SetUp() override {
        previous_ = fs::current_path();
        home_ = fs::temp_directory_path() / ("sysproof-chooser-window-" + std::to_string(getpid()));
        fs::create_directories(home_ / "start");
        fs::create_directories(home_ / "elsewhere");
        std::ofstream(home_ / "elsewhere" / "wheel.txt") << "1,1,2,3,4,5,6,7\r\n";
        fs::current_path(home_ / "start");
    }
    void TearDown() override {
        // Leaves the temporary tree before deleting it, so the process is not left in a folder
        // that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(home_);
    }
    // Adds the final slash if it is missing, so that "/a/start" and "/a/start/" compare equal. The
    // path must not be empty, because back() needs a character.
    static std::string asFolder(const fs::path& path) {
        std::string text = path.string();
        return text.back() == '/' ? text : text + "/";
    }
    // Empty text stays empty, so a folder that was not reported cannot turn into "/" and pass for
    // the root.
    static std::string asFolder(const std::string& text) {
        return text.empty() || text.back() == '/' ? text : text + "/";
    }

    fs::path previous_;
    fs::path home_;
};

TEST_F(FileChooser, CancelGivesNoFileAndTheRequestWasTheReadFileOne) {
    // The robot has to exist before the request, which gets its answer from it. Empty text stands
    // for a cancel.
    const testing::ChooserRobot robot(systemFileTitle, "");
    EXPECT_EQ(askForExistingFile(systemFileRequest()), "");
    ASSERT_TRUE(robot.sighting().seen);
    EXPECT_EQ(robot.sighting().title, "Find your file");
    EXPECT_EQ(robot.sighting().filter, "*.txt");
    EXPECT_EQ(asFolder(robot.sighting().directory), asFolder(home_ / "start"));
}

TEST_F(FileChooser, ChoiceInAnotherFolderLeavesTheNextRequestWhereTheFirstStarted) {
    const std::string chosen = (home_ / "elsewhere" / "wheel.txt").string();
    {
        // The inner block ends the first robot before the second is made, so only one is there to
        // answer each request.
        const testing::ChooserRobot robot(systemFileTitle, chosen);
        EXPECT_EQ(askForExistingFile(systemFileRequest()), chosen);
        ASSERT_TRUE(robot.sighting().seen);
    }
    // Checks the process's own folder as well as the next chooser's, since moving about in the
    // chooser must change neither.
    EXPECT_EQ(fs::current_path(), home_ / "start");
    const testing::ChooserRobot again(systemFileTitle, "");
    EXPECT_EQ(askForExistingFile(systemFileRequest()), "");
    ASSERT_TRUE(again.sighting().seen);
    EXPECT_EQ(asFolder(again.sighting().directory), asFolder(home_ / "start"));
}

// Asked from the main window, the chooser opens over it: its transient, centred, on top.
TEST_F(FileChooser, OpensOverTheWindowThatAsked) {
    testing::ShownWindow main(mainWindowLayout<Lotto7of39>());
    Fl_Window& owner = main.host->window();
    const testing::ChooserRobot robot(systemFileTitle, "");
    EXPECT_EQ(askForExistingFile(systemFileRequest(), &owner), "");
    const testing::ChooserSighting& seen = robot.sighting();
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.transientFor, fl_xid(&owner));
    EXPECT_TRUE(seen.onTop);
    // Halving whole numbers drops the remainder on odd sizes, so the centres may differ by one
    // pixel.
    EXPECT_NEAR(seen.x + seen.w / 2, owner.x() + owner.w() / 2, 1);
    EXPECT_NEAR(seen.y + seen.h / 2, owner.y() + owner.h() / 2, 1);
}

TEST_F(FileChooser, ATypedNameThatIsNoFileGivesNoFile) {
    // The starting folder is empty, so this name cannot exist.
    const testing::ChooserRobot robot(systemFileTitle, (home_ / "start" / "missing.txt").string());
    EXPECT_EQ(askForExistingFile(systemFileRequest()), "");
    // Shows that the chooser did open, so the empty result comes from the answer and not from a
    // request that was never shown.
    EXPECT_TRUE(robot.sighting().seen);
}

}  // namespace
}  // namespace sysproof::fltk
