/*
 * Checks on real files how an exclusive file is read, whom it shares with and how it explains a
 * refusal. The fixture makes a folder for each test, records what is created there and removes it
 * afterwards. Most tests write a file, open it by path and compare the content or the reason
 * given.
 */
#include "platform/exclusive_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sysproof::platform {
namespace {

std::string readAll(ExclusiveFile& file) {
    std::string content;
    // The 34 bytes of the two-line file need at least five reads with data before the one that
    // returns 0.
    std::uint8_t buffer[7];  // small, so that a file takes several reads
    for (std::size_t got = file.read(buffer, sizeof buffer); got != 0;
         got = file.read(buffer, sizeof buffer)) {
        content.append(reinterpret_cast<const char*>(buffer), got);
    }
    return content;
}

// A folder of its own under the temporary folder, removed with everything in it.
class ExclusiveFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char temp[MAX_PATH + 1] = {};
        ASSERT_NE(GetTempPathA(sizeof temp, temp), 0u);
        // GetTempPathA ends its result with a backslash, so none is added. The process id keeps
        // test programs running at the same time apart.
        folder_ = std::string(temp) + "sysproof-file-test-" + std::to_string(GetCurrentProcessId());
        ASSERT_NE(CreateDirectoryA(folder_.c_str(), nullptr), 0);
    }

    void TearDown() override {
        // A folder can be removed only when empty, so the newest entry goes first: long.txt, then
        // the innermost folder, then its parents.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
            // DeleteFileW fails on a folder, which is how the two kinds of entry are told apart.
            if (!DeleteFileW(it->c_str())) {
                RemoveDirectoryW(it->c_str());
            }
        }
        RemoveDirectoryA(folder_.c_str());
    }

    // CREATE_NEW makes a name that is already taken fail. The handle is closed before returning,
    // since its share mode of 0 would keep the test itself from opening the file.
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = folder_ + "\\" + name;
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        created_.push_back(std::wstring(path.begin(), path.end()));
        return path;
    }

    std::string folder_;
    std::vector<std::wstring> created_;  // deleted in reverse order
};

TEST_F(ExclusiveFileTest, ReadsAFileFrontToBack) {
    const std::string path = write("system.txt", "1,1,2,3,4,5,6,7\r\n2,2,3,4,5,6,7,8\r\n");
    ExclusiveFile file;
    std::string reason;
    ASSERT_TRUE(file.open(path, reason)) << reason;
    EXPECT_EQ(readAll(file), "1,1,2,3,4,5,6,7\r\n2,2,3,4,5,6,7,8\r\n");
    EXPECT_EQ(file.read(nullptr, 0), 0u);
    file.close();
    EXPECT_FALSE(file.isOpen());
}

TEST_F(ExclusiveFileTest, ReadersShareTheFileAndWritersAreKeptOut) {
    const std::string path = write("held.txt", "1,1,2,3,4,5,6,7\r\n");
    ExclusiveFile file;
    std::string reason;
    ASSERT_TRUE(file.open(path, reason)) << reason;
    ExclusiveFile second;
    EXPECT_TRUE(second.open(path, reason)) << "a second check of the same file: " << reason;
    second.close();

    // This writer agrees to share both reading and writing, so a refusal can come only from the
    // share mode the open reader asked for.
    const HANDLE writer =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "a writer opened the file while it was read";
    if (writer != INVALID_HANDLE_VALUE) {
        CloseHandle(writer);
    }
    // Has to come before the holder opens, which would otherwise be refused like the writer above.
    file.close();

    // A writer that holds the file first keeps the reader out.
    const HANDLE holder =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // The holder allows others to read, yet opening fails because the reader does not accept an
    // existing writer.
    EXPECT_FALSE(second.open(path, reason));
    EXPECT_EQ(reason, "another program holds it open (locked)");
    CloseHandle(holder);
    EXPECT_TRUE(second.open(path, reason)) << "free again once closed: " << reason;
}

TEST_F(ExclusiveFileTest, RefusesWhatIsNotARegularFile) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // A missing file and a missing parent folder are different Windows errors but must give the
    // same reason.
    const std::vector<Case> cases = {
        {folder_ + "\\missing.txt", "no such file"},
        {folder_ + "\\no folder\\missing.txt", "no such file"},
        {folder_, "it is a folder, not a file"},
        {"NUL", "it is not a regular file"},
        {"", "no such file"},
    };
    for (const Case& c : cases) {
        ExclusiveFile file;
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
        std::string reason;
        EXPECT_FALSE(file.open(c.path, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_FALSE(file.isOpen()) << c.path;
    }
}

// Far beyond MAX_PATH only the wide API with the \\?\ prefix reaches the file.
TEST_F(ExclusiveFileTest, OpensAPathLongerThanMaxPath) {
    // The same path is built twice: wide and prefixed to create things, narrow and plain to hand
    // to open().
    std::wstring folder(folder_.begin(), folder_.end());
    std::string path = folder_;
    const std::string part(60, 'd');
    // Each level adds 61 characters until the path has at least 360. From a 50-character folder
    // that takes six levels, ending at 416.
    while (path.size() < MAX_PATH + 100) {
        path += "\\" + part;
        folder += L"\\" + std::wstring(part.begin(), part.end());
        // One level per call, because CreateDirectoryW does not create missing parents.
        ASSERT_NE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr), 0);
        created_.push_back(L"\\\\?\\" + folder);
    }
    const std::wstring file = L"\\\\?\\" + folder + L"\\long.txt";
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(handle, "far away", 8, &written, nullptr);
    CloseHandle(handle);
    created_.push_back(file);

    path += "\\long.txt";
    // Makes sure the path really is over the limit, or the test would prove nothing.
    ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));
    ExclusiveFile opened;
    std::string reason;
    ASSERT_TRUE(opened.open(path, reason)) << reason;
    EXPECT_EQ(readAll(opened), "far away");
}

}  // namespace
}  // namespace sysproof::platform
