// The resources this binary was linked with, the same script as its program's: read
// raw, as the loader and LoadImage find them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "test_game.h"
#include "ui/win32/main_window.h"
#include "ui/win32/windows_api.h"

namespace sysproof::wintest {
namespace {

struct Resource {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

// Looks the resource up by number in the running executable. A missing one comes back with null
// data, which callers assert on before reading. The pointer refers to the loaded module itself, so
// nobody frees it.
Resource findResource(int id, LPCSTR type) {
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(module, found);
    return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, found)};
}

#pragma pack(push, 2)
// One image record of an icon group, as stored: 14 bytes. Without the 2-byte packing the compiler
// would pad it to 16 for the DWORD, and every record after the first would be read from the wrong
// offset.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(Resources, BannerIs200By500At24BitsUncompressed) {
    const Resource bitmap = findResource(win32::pictureResource, MAKEINTRESOURCEA(2));  // RT_BITMAP
    ASSERT_NE(bitmap.data, nullptr);
    ASSERT_GE(bitmap.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bitmap.data, sizeof header);
    EXPECT_EQ(header.biWidth, 200);
    EXPECT_EQ(header.biHeight, 500) << "positive: stored bottom-up";
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    // A bitmap resource has no file header, and 24-bit pixels need no colour table. A row is 200 *
    // 3 = 600 bytes, already a multiple of 4, so no row padding: 40 + 300000 = 300040 bytes.
    EXPECT_EQ(bitmap.size, sizeof header + 200u * 3u * 500u);
}

TEST(Resources, IconGroupHoldsThree32BitImages) {
    const Resource group = findResource(103, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    ASSERT_NE(group.data, nullptr);
    // Three words precede the records: a reserved one, the type and the image count.
    WORD header[3];
    std::memcpy(header, group.data, sizeof header);
    EXPECT_EQ(header[1], 1) << "an icon, not a cursor";
    ASSERT_EQ(header[2], 3);
    std::vector<int> sizes;
    for (int i = 0; i < header[2]; ++i) {
        IconGroupEntry entry;
        // Records follow the 6-byte header back to back, so they start at 6, 20 and 34. Copying
        // avoids reading through a misaligned pointer.
        std::memcpy(&entry, group.data + sizeof header + i * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, 32);
        sizes.push_back(entry.width);
        // The group only describes the images; the pixels of each are a separate resource, found
        // by the id in its record.
        const Resource image = findResource(entry.id, MAKEINTRESOURCEA(3));  // RT_ICON
        ASSERT_NE(image.data, nullptr);
        BITMAPINFOHEADER bits;
        std::memcpy(&bits, image.data, sizeof bits);
        // Only the width is compared: the height in an icon image counts the colour rows and the
        // mask rows together, 96 for a 48-pixel icon.
        EXPECT_EQ(bits.biWidth, entry.width);
        EXPECT_EQ(bits.biBitCount, 32);
    }
    EXPECT_EQ(sizes, (std::vector<int>{48, 32, 16}));
}

TEST(Resources, ManifestNamesTheProgramAndTheBinarysArchitecture) {
    const Resource manifest = findResource(1, MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_NE(manifest.data, nullptr);
    // The resource is not null-terminated, so the length has to come from its size.
    const std::string text(reinterpret_cast<const char*>(manifest.data), manifest.size);
    // A mismatch with the binary stops Windows from starting the program at all.
    const std::string architecture = sizeof(void*) == 8 ? "amd64" : "x86";
    const std::string identity =
        "<assemblyIdentity type=\"win32\" name=\"" + std::string(Game::programName) +
        ".exe\" version=\"0.0.0.0\" processorArchitecture=\"" + architecture + "\"/>";
    EXPECT_NE(text.find(identity), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
    EXPECT_NE(text.find("processorArchitecture=\"" + architecture +
                        "\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\""),
              std::string::npos);
    // The quotes make this match a whole attribute value only, so no assembly in the manifest may
    // name the other architecture.
    const std::string other = sizeof(void*) == 8 ? "\"x86\"" : "\"amd64\"";
    EXPECT_EQ(text.find(other), std::string::npos);
}

TEST(Resources, ManifestMakesUtf8TheCodePageOfTheAnsiFunctions) {
    const Resource manifest = findResource(1, MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_NE(manifest.data, nullptr);
    const std::string text(reinterpret_cast<const char*>(manifest.data), manifest.size);
    EXPECT_NE(text.find(">UTF-8</activeCodePage>"), std::string::npos);
    // Honoured by Windows 10 1903 and later, and by Wine.
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

}  // namespace
}  // namespace sysproof::wintest
