#pragma once

// Decodes the uncompressed 24-bit Windows bitmaps that both builds carry for the banner
// and the icon, so the Linux window shows the same pictures as the Windows one.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sysproof::fltk {

struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, 3 bytes per pixel, no padding
};

// The pixels of a BMP file (BITMAPFILEHEADER then a BITMAPINFOHEADER or a later
// version), 24 bits per pixel, BI_RGB, bottom-up or top-down. Anything else, and any
// file too short for what its header claims, gives nothing.
std::optional<RgbPixels> decodeBmp24(std::span<const std::uint8_t> file);

}  // namespace sysproof::fltk
