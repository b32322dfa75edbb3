// Names beyond any "ANSI" code page (accents, a CJK letter, a space) through the Win32
// halves of the platform: the programs hold them as UTF-8, the files are found and
// written under exactly those names.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exclusive_file.h"
#include "platform/output_file.h"
#include "platform/win32/console_text_buffer.h"
#include "platform/win32/wide_text.h"

namespace sysproof::platform {
namespace {

// Spelled out, so that the test reads the same whatever the editor's encoding.
const std::string jose = "Jos\u00e9";            // é: two bytes in UTF-8
const std::string middle = "\u4e2d";             // 中: three bytes
const std::string spaced = jose + " " + middle;  // "José 中"

std::vector<std::wstring> namesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(name);
        }
    } while (FindNextFileW(search, &found) != 0);
    FindClose(search);
    return names;
}

std::string contentOf(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "(missing)";
    }
    char buffer[256];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

// A folder named "sysproof-José 中-PID" under the temporary folder, removed afterwards
// with what is in it.
class WideNames : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
        folder_ =
            narrowed(temp) + "sysproof-" + spaced + "-" + std::to_string(GetCurrentProcessId());
        ASSERT_NE(CreateDirectoryW(widened(folder_).c_str(), nullptr), 0);
    }

    void TearDown() override {
        for (const std::wstring& name : namesIn(widened(folder_))) {
            DeleteFileW((widened(folder_) + L"\\" + name).c_str());
        }
        RemoveDirectoryW(widened(folder_).c_str());
    }

    std::string write(const std::string& name, std::string_view content) {
        const std::string path = folder_ + "\\" + name;
        const HANDLE file = CreateFileW(widened(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    std::string folder_;  // UTF-8
};

TEST_F(WideNames, TheTextCrossesBothWaysUnchanged) {
    const std::wstring wide = widened(spaced);
    EXPECT_EQ(wide, L"Jos\u00e9 \u4e2d");
    EXPECT_EQ(narrowed(wide), spaced);
    wchar_t small[4];
    EXPECT_FALSE(widenedInto(spaced, small, 4)) << "does not fit";
    wchar_t room[16];
    ASSERT_TRUE(widenedInto(spaced, room, 16));
    EXPECT_EQ(std::wstring(room), wide);
}

TEST_F(WideNames, AFileIsReadUnderItsName) {
    const std::string path = write("wheel " + spaced + ".txt", "1,1,2,3\r\n");
    ExclusiveFile file;
    std::string reason;
    ASSERT_TRUE(file.open(path, reason)) << reason;
    std::uint8_t buffer[64];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), file.read(buffer, sizeof buffer)),
              "1,1,2,3\r\n");
    file.close();

    // A name that differs only beyond ASCII is another name, and not there.
    EXPECT_FALSE(file.open(folder_ + "\\wheel Jose " + middle + ".txt", reason));
    EXPECT_EQ(reason, "no such file");
}

TEST_F(WideNames, AnOutputTakesItsNameWholeAndLeavesNoTemporaryFile) {
    const std::string path = folder_ + "\\filled " + spaced + ".txt";
    const OutputTarget target = lookAtOutputTarget(path);
    ASSERT_EQ(target.kind, OutputTarget::Kind::replaced) << target.refusal;
    OutputFile output;
    std::string reason;
    ASSERT_TRUE(output.open(target, reason)) << reason;
    ASSERT_TRUE(output.write("1,4,5,6\r\n"));
    ASSERT_TRUE(output.finish(reason)) << reason;
    ASSERT_TRUE(output.commit(reason)) << reason;

    EXPECT_EQ(namesIn(widened(folder_)), std::vector<std::wstring>{L"filled Jos\u00e9 \u4e2d.txt"});
    EXPECT_EQ(contentOf(widened(path)), "1,4,5,6\r\n");

    // Replaced whole, under the same name.
    OutputFile again;
    ASSERT_TRUE(again.open(lookAtOutputTarget(path), reason)) << reason;
    ASSERT_TRUE(again.write("2,7,8,9\r\n"));
    ASSERT_TRUE(again.finish(reason) && again.commit(reason)) << reason;
    EXPECT_EQ(namesIn(widened(folder_)).size(), 1u);
    EXPECT_EQ(contentOf(widened(path)), "2,7,8,9\r\n");
}

TEST_F(WideNames, OneFileHowEverItsNameIsCased) {
    const std::string existing = write(spaced + ".txt", "x");
    const std::string upper = folder_ + "\\JOS\u00c9 " + middle + ".TXT";
    ASSERT_TRUE(existingFileIdentity(existing).has_value());
    EXPECT_EQ(existingFileIdentity(upper), existingFileIdentity(existing));

    // Names not taken yet are told by their folder and their name, in any case.
    const OutputTarget lower =
        lookAtOutputTarget(folder_ + "\\r\u00e9sum\u00e9 " + middle + ".txt");
    const OutputTarget capital =
        lookAtOutputTarget(folder_ + "\\R\u00c9SUM\u00c9 " + middle + ".txt");
    ASSERT_EQ(lower.kind, OutputTarget::Kind::replaced) << lower.refusal;
    EXPECT_EQ(lower.identity, capital.identity);
    EXPECT_NE(lower.identity, lookAtOutputTarget(folder_ + "\\resume " + middle + ".txt").identity);
}

TEST_F(WideNames, AnOutputInAFolderThatIsNotThereIsRefusedInWords) {
    const OutputTarget target = lookAtOutputTarget(folder_ + "\\" + middle + "\\out.txt");
    EXPECT_EQ(target.kind, OutputTarget::Kind::refused);
    EXPECT_EQ(target.refusal, "no such folder");
}

// The console is handed only whole characters: one cut at the end of a write waits for
// its rest.
TEST(ConsoleText, HoldsBackOnlyACharacterCutAtTheEnd) {
    struct Case {
        std::string bytes;
        std::size_t whole;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"Jos\xc3", 3},           // é without its second byte
        {"Jos\xc3\xa9", 5},       // é whole
        {"a\xe4", 1},             // 中 cut after one byte
        {"a\xe4\xb8", 1},         // ... after two
        {"a\xe4\xb8\xad", 4},     // whole
        {"\xf0\x9f\x8e", 0},      // a 4-byte character cut after three
        {"\xf0\x9f\x8e\xb2", 4},  // whole
        {"a\x80\x80\x80", 4},     // stray continuation bytes: nothing to wait for
        {"a\xff", 2},             // no UTF-8 lead byte at all
        {std::string("a\0", 2), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wholeUtf8Prefix(c.bytes), c.whole) << ::testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace sysproof::platform
