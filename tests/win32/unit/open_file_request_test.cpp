/*
 * Checks, member by member, the OPENFILENAMEW that fillOpenFileRequest prepares, without opening a
 * dialog. The fixture dirties both the structure and the name buffer, and each test calls fill
 * before it looks at the result. One test covers the members' values for a single version; the
 * parameterized one reuses the fixture to check how lStructSize follows the major version.
 */
#include "ui/win32/open_file_request.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace sysproof::win32 {
namespace {

UINT_PTR CALLBACK someHook(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

class OpenFileRequest : public ::testing::Test {
  protected:
    // The buffer starts full of x, so the empty file name seen later can only have been written by
    // the fill.
    OpenFileRequest() : buffer(openFileBufferSize, L'x') {
        // Whatever was in the structure before must not survive the fill.
        std::memset(&request, 0xAB, sizeof request);
    }

    void fill(DWORD majorVersion) {
        fillOpenFileRequest(request, buffer.data(), folder, someHook, majorVersion);
    }

    // After a fill this points into buffer and at folder, so both must live as long as it is read.
    OPENFILENAMEW request;
    std::vector<wchar_t> buffer;
    const wchar_t* folder = L"C:\\syst\u00e8mes \u4e2d";
};

TEST_F(OpenFileRequest, FillsEveryMemberForOneExistingTextFile) {
    fill(6);
    EXPECT_EQ(request.hwndOwner, nullptr);
    EXPECT_EQ(request.hInstance, nullptr);
    // One entry, display text and pattern, and the empty text that ends the list.
    ASSERT_NE(request.lpstrFilter, nullptr);
    // Compared by count, since a string comparison would stop at the first null: 6 characters for
    // the text, 6 for the pattern, 1 for the closing empty text.
    EXPECT_EQ(std::wmemcmp(request.lpstrFilter, L"*.txt\0*.txt\0\0", 13), 0);
    EXPECT_EQ(request.lpstrCustomFilter, nullptr);
    EXPECT_EQ(request.nMaxCustFilter, 0u);
    EXPECT_EQ(request.nFilterIndex, 0u);
    EXPECT_EQ(request.lpstrFile, buffer.data());
    EXPECT_EQ(buffer[0], L'\0') << "no proposed file name";
    EXPECT_EQ(request.nMaxFile, 32768u);
    EXPECT_EQ(request.lpstrFileTitle, nullptr);
    EXPECT_EQ(request.nMaxFileTitle, 0u);
    EXPECT_EQ(request.lpstrInitialDir, folder);
    EXPECT_STREQ(request.lpstrTitle, L"Find your file");
    EXPECT_EQ(request.Flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK |
                                                OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
    // The same flags as a number: 0x80000 + 0x1000 + 0x20 + 0x8 + 0x4.
    EXPECT_EQ(request.Flags, 0x8102Cu);
    EXPECT_EQ(request.lpstrDefExt, nullptr);
    EXPECT_EQ(request.lCustData, 0);
    EXPECT_EQ(request.lpfnHook, &someHook);
    EXPECT_EQ(request.lpTemplateName, nullptr);
    EXPECT_EQ(request.pvReserved, nullptr);
    EXPECT_EQ(request.dwReserved, 0u);
    EXPECT_EQ(request.FlagsEx, 0u);
}

struct SizeCase {
    DWORD majorVersion;
    bool fullStructure;
};

class OpenFileRequestSize : public OpenFileRequest,
                            public ::testing::WithParamInterface<SizeCase> {};

// The size the dialog checks is the one of the structure this build passes: a 64-bit
// build that claimed the 32-bit 88 bytes would get no dialog at all.
TEST_P(OpenFileRequestSize, IsTheBuildsStructureOrItsVersion4Prefix) {
    fill(GetParam().majorVersion);
    // The version 4 structure ends with lpTemplateName; pvReserved, dwReserved and FlagsEx come
    // after it. In 64 bits they take 8 + 4 + 4 = 16 bytes, hence 152 against 136.
    constexpr std::size_t version4 = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
    const std::size_t expected = GetParam().fullStructure ? sizeof(OPENFILENAMEW) : version4;
    EXPECT_EQ(request.lStructSize, expected);
    if (sizeof(void*) == 4) {
        EXPECT_EQ(request.lStructSize, GetParam().fullStructure ? 88u : 76u);
    } else {
        EXPECT_EQ(request.lStructSize, GetParam().fullStructure ? 152u : 136u);
    }
}

// Versions 4 and 5 stand on either side of the switch to the full structure.
INSTANTIATE_TEST_SUITE_P(PlatformVersions, OpenFileRequestSize,
                         ::testing::Values(SizeCase{3, false}, SizeCase{4, false},
                                           SizeCase{5, true}, SizeCase{6, true},
                                           SizeCase{10, true}),
                         [](const ::testing::TestParamInfo<SizeCase>& named) {
                             return "Windows_" + std::to_string(named.param.majorVersion);
                         });

}  // namespace
}  // namespace sysproof::win32
