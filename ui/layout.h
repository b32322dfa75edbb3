#pragma once

// The main window as plain data: the window's own properties, its fonts and its 81
// controls in creation order. The window back ends turn it into widgets, the headless
// model starts from its captions, and tests inspect it directly.

#include <array>
#include <cstdint>
#include <string_view>

namespace sysproof {

enum class ControlKind { PushButton, Label, CentredLabel, Frame, Line, Picture };

enum class FontRole { Dialog, Title, Caption, Grid, Path, Note, Badge };

// Dialog units of the window's template font; (0, 0) is the client area's corner.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ControlSpec {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    DialogRect rect;
    FontRole font = FontRole::Dialog;
    std::string_view caption;
};

struct FontSpec {
    FontRole role = FontRole::Dialog;
    std::string_view face;
    int points = 8;
    int weight = 400;
};

struct WindowSpec {
    DialogRect rect;                 // position from the screen's corner, size
    std::uint32_t style = 0;         // Win32 window style bits
    std::string_view caption;
    FontSpec templateFont;           // dialogFont
};

inline constexpr int mainWindowControlCount = 81;

struct WindowLayout {
    WindowSpec window;
    std::array<FontSpec, 7> fonts;   // dialogFont first, then the six own fonts
    std::array<ControlSpec, mainWindowControlCount> controls;  // ascending identifier

    const ControlSpec* find(int id) const {
        for (const ControlSpec& control : controls) {
            if (control.id == id) {
                return &control;
            }
        }
        return nullptr;
    }
};

// Win32 class name and style bits of each kind of control.
std::string_view controlClassName(ControlKind kind);
std::uint32_t controlStyle(ControlKind kind);

// The layout of the main window for a game; defined for Lotto7of39 and Lotto6of60.
template <class P>
const WindowLayout& mainWindowLayout();

}  // namespace sysproof
