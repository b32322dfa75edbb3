#pragma once

// Where the open-file dialog goes: the middle of the work area.

#include <optional>

namespace sysproof::win32 {

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// Half the work area's right and bottom edges less half the dialog's size, each half
// dropping its remainder: centred on a work area that starts at the screen's corner.
// When either rectangle could not be read, the screen's corner.
constexpr PixelPoint centredDialogOrigin(const std::optional<PixelRect>& dialog,
                                         const std::optional<PixelRect>& workArea) {
    if (!dialog || !workArea) {
        return {0, 0};
    }
    const int width = dialog->right - dialog->left;
    const int height = dialog->bottom - dialog->top;
    return {workArea->right / 2 - width / 2, workArea->bottom / 2 - height / 2};
}

}  // namespace sysproof::win32
