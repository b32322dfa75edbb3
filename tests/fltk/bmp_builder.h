/*
 * Builds a complete uncompressed BMP as a byte vector, with colours computed from each pixel's
 * position so that a reader can recompute them. makeBmp takes its header values from BmpOptions,
 * stores them with putU16 and putU32, and fills the pixels from redAt, greenAt and blueAt. Tests
 * can damage a finished file by calling the put functions on it again.
 */
#pragma once

// Writes small BMP files in memory, so the decoder and the window can be tested with
// pictures whose every pixel is known.

#include <cstdint>
#include <vector>

namespace sysproof::fltk::testing {

// Sizes must be positive and bitsPerPixel at least 24, as three colour bytes are written per
// pixel. compression only changes the header field; the pixels stay uncompressed.
struct BmpOptions {
    int width = 1;
    int height = 1;
    bool topDown = false;
    int bitsPerPixel = 24;
    std::uint32_t compression = 0;
};

// The colour the builder gives the pixel at (column, row), row 0 at the top.
inline std::uint8_t redAt(int column, int /*row*/) {
    // The cast keeps the low 8 bits: column 40 gives 281, stored as 25.
    return static_cast<std::uint8_t>(column * 7 + 1);
}
inline std::uint8_t greenAt(int /*column*/, int row) {
    return static_cast<std::uint8_t>(row * 11 + 2);
}
inline std::uint8_t blueAt(int column, int row) {
    return static_cast<std::uint8_t>((column + row) * 3 + 3);
}

inline void putU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low half first, so 0x12345678 is stored as 78 56 34 12. It overwrites four bytes that must
// already exist.
inline void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    putU16(out, at, value & 0xFFFF);
    putU16(out, at + 2, value >> 16);
}

inline std::vector<std::uint8_t> makeBmp(const BmpOptions& options) {
    const int bytesPerPixel = options.bitsPerPixel / 8;
    // Rows are padded to a multiple of 4 bytes: width 3 needs 9 and takes 12.
    const std::size_t stride =
        (static_cast<std::size_t>(options.width) * bytesPerPixel + 3) / 4 * 4;
    const std::size_t pixelOffset = 14 + 40;
    std::vector<std::uint8_t> out(pixelOffset + stride * options.height, 0);
    out[0] = 'B';
    out[1] = 'M';
    putU32(out, 2, static_cast<std::uint32_t>(out.size()));
    putU32(out, 10, pixelOffset);
    putU32(out, 14, 40);
    putU32(out, 18, static_cast<std::uint32_t>(options.width));
    // A negative height is how the format marks rows stored from the top down.
    putU32(out, 22, static_cast<std::uint32_t>(options.topDown ? -options.height : options.height));
    putU16(out, 26, 1);
    putU16(out, 28, static_cast<std::uint32_t>(options.bitsPerPixel));
    putU32(out, 30, options.compression);
    for (int row = 0; row < options.height; ++row) {
        // Bottom-up with height 3, the top row 0 is stored last, as row 2.
        const int stored = options.topDown ? row : options.height - 1 - row;
        for (int column = 0; column < options.width; ++column) {
            const std::size_t at = pixelOffset + static_cast<std::size_t>(stored) * stride +
                                   static_cast<std::size_t>(column) * bytesPerPixel;
            // BMP stores blue first. At 32 bits the fourth byte keeps its initial 0.
            out[at] = blueAt(column, row);
            out[at + 1] = greenAt(column, row);
            out[at + 2] = redAt(column, row);
        }
    }
    return out;
}

}  // namespace sysproof::fltk::testing
