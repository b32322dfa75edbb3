/*
 * Decodes an uncompressed 24-bit BMP held in memory into tightly packed RGB rows, top row first.
 * The header is checked step by step, and each check makes the following reads or calculations
 * possible. Pixels are allocated and copied only after the whole pixel area is known to lie inside
 * the file; any mismatch gives nullopt.
 */
#include "ui/fltk/bmp_image.h"

#include <cstddef>

namespace sysproof::fltk {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderMinSize = 40;
constexpr std::uint32_t uncompressed = 0;  // BI_RGB
constexpr int bitsPerPixel = 24;
// Far beyond any picture the window shows; bounds the allocation a damaged header asks for.
constexpr std::int64_t maxSide = 1 << 14;

// Assembles little-endian bytes one at a time, so neither the host's byte order nor alignment
// matters. The caller must make sure that at + 3 is inside the span.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::int32_t readI32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(readU32(bytes, at));
}

}  // namespace

std::optional<RgbPixels> decodeBmp24(std::span<const std::uint8_t> file) {
    // The size test comes first: it covers the signature and all the fixed header offsets read
    // below.
    if (file.size() < fileHeaderSize + infoHeaderMinSize || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t pixelOffset = readU32(file, 10);
    const std::uint32_t infoSize = readU32(file, fileHeaderSize);
    // The subtraction cannot wrap, since the file holds at least 54 bytes by now. Longer info
    // headers are accepted and their extra fields ignored.
    if (infoSize < infoHeaderMinSize || infoSize > file.size() - fileHeaderSize) {
        return std::nullopt;
    }
    const std::int64_t width = readI32(file, fileHeaderSize + 4);
    // Held in 64 bits so that negating even the lowest 32-bit height does not overflow.
    const std::int64_t signedHeight = readI32(file, fileHeaderSize + 8);
    const std::uint16_t planes = readU16(file, fileHeaderSize + 12);
    const std::uint16_t bits = readU16(file, fileHeaderSize + 14);
    const std::uint32_t compression = readU32(file, fileHeaderSize + 16);
    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    if (planes != 1 || bits != bitsPerPixel || compression != uncompressed || width <= 0 ||
        height <= 0 || width > maxSide || height > maxSide) {
        return std::nullopt;
    }
    // Rows are padded to whole 32-bit words.
    const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
    // Comparing the offset first keeps the subtraction from wrapping; adding offset and size
    // instead could overflow where size_t has 32 bits.
    if (pixelOffset > file.size() || file.size() - pixelOffset < pixelBytes) {
        return std::nullopt;
    }

    RgbPixels pixels;
    pixels.width = static_cast<int>(width);
    pixels.height = static_cast<int>(height);
    pixels.rgb.resize(static_cast<std::size_t>(width * height * 3));
    for (std::int64_t row = 0; row < height; ++row) {
        // A positive height means the bottom row is stored first: with 3 rows, target row 0 comes
        // from stored row 2.
        const std::int64_t sourceRow = topDown ? row : height - 1 - row;
        const std::size_t source = pixelOffset + static_cast<std::size_t>(sourceRow) * stride;
        std::uint8_t* target = pixels.rgb.data() + static_cast<std::size_t>(row * width * 3);
        for (std::int64_t column = 0; column < width; ++column) {
            const std::size_t pixel = source + static_cast<std::size_t>(column * 3);
            // Stored blue, green, red.
            target[column * 3] = file[pixel + 2];
            target[column * 3 + 1] = file[pixel + 1];
            target[column * 3 + 2] = file[pixel];
        }
    }
    return pixels;
}

}  // namespace sysproof::fltk
