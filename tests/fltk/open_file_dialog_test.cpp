#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/fltk/open_file_dialog.h"

namespace sysproof::fltk {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh folder and goes back to where it was, so tests can change directory.
class InTemporaryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() /
                  ("sysproof-chooser-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "other");
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    fs::path previous_;
    fs::path folder_;
};

TEST_F(InTemporaryFolder, RequestStartsInTheCurrentDirectoryOfTheMoment) {
    const FileRequest first = systemFileRequest();
    EXPECT_EQ(first.title, "Find your file");
    EXPECT_EQ(first.filter, "*.txt");
    EXPECT_EQ(fs::path(first.directory), fs::current_path());
    fs::current_path(folder_ / "other");
    EXPECT_EQ(fs::path(systemFileRequest().directory), folder_ / "other");
}

TEST_F(InTemporaryFolder, OnlyExistingRegularFilesThatFitThePathBufferAreAccepted) {
    std::ofstream(folder_ / "wheel.txt") << "1,1,2,3,4,5,6,7\r\n";
    std::ofstream(folder_ / "notes.doc") << "x";
    EXPECT_TRUE(acceptableChoice((folder_ / "wheel.txt").string()));
    // The chooser's filter only narrows the list; a typed name of another kind still reads.
    EXPECT_TRUE(acceptableChoice((folder_ / "notes.doc").string()));
    EXPECT_FALSE(acceptableChoice(""));
    EXPECT_FALSE(acceptableChoice((folder_ / "missing.txt").string()));
    EXPECT_FALSE(acceptableChoice((folder_ / "other").string()));
    // Longer than the dialog's 32768-byte buffer holds with its terminator.
    std::string tooLong = folder_.string() + "/";
    tooLong.resize(systemFilePathCapacity, 'a');
    EXPECT_FALSE(acceptableChoice(tooLong));
}

}  // namespace
}  // namespace sysproof::fltk
