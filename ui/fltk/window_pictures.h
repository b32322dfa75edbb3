#pragma once

// The banner and the icon a program carries, as the bytes of the same BMP files the
// Windows build puts into its resources. Each program links its own definition,
// generated from its apps/<program>/res folder; a picture not there is empty.

#include <cstdint>
#include <span>

namespace sysproof::fltk {

struct WindowPictures {
    std::span<const std::uint8_t> banner;  // 200 x 500, 24 bits per pixel
    std::span<const std::uint8_t> icon;    // 32 x 32, 24 bits per pixel
};

WindowPictures embeddedWindowPictures();

}  // namespace sysproof::fltk
