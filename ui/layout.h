#pragma once

// The main window as plain data: the window's own properties, its fonts and its 81
// controls in creation order. The window back ends turn it into widgets, the headless
// model starts from its captions, and tests inspect it directly.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/game.h"

namespace sysproof {

// Win32 style bits, spelled out here so that the layout stays free of windows.h.
namespace styleBits {
inline constexpr std::uint32_t popup = 0x80000000;         // WS_POPUP
inline constexpr std::uint32_t child = 0x40000000;         // WS_CHILD
inline constexpr std::uint32_t visible = 0x10000000;       // WS_VISIBLE
inline constexpr std::uint32_t caption = 0x00C00000;       // WS_CAPTION
inline constexpr std::uint32_t systemMenu = 0x00080000;    // WS_SYSMENU
inline constexpr std::uint32_t tabStop = 0x00010000;       // WS_TABSTOP
inline constexpr std::uint32_t threeDLook = 0x00000004;    // DS_3DLOOK
inline constexpr std::uint32_t noFailCreate = 0x00000010;  // DS_NOFAILCREATE
inline constexpr std::uint32_t setFont = 0x00000040;       // DS_SETFONT
inline constexpr std::uint32_t modalFrame = 0x00000080;    // DS_MODALFRAME
inline constexpr std::uint32_t pushButton = 0x00000000;    // BS_PUSHBUTTON
inline constexpr std::uint32_t groupBox = 0x00000007;      // BS_GROUPBOX
inline constexpr std::uint32_t leftText = 0x00000000;      // SS_LEFT
inline constexpr std::uint32_t centredText = 0x00000001;   // SS_CENTER
inline constexpr std::uint32_t bitmap = 0x0000000E;        // SS_BITMAP
inline constexpr std::uint32_t etchedFrame = 0x00000012;   // SS_ETCHEDFRAME
}  // namespace styleBits

enum class ControlKind { PushButton, Label, CentredLabel, Frame, Line, Picture };

enum class FontRole { Dialog, Title, Caption, Grid, Path, Note, Badge };

// Dialog units of the window's template font; (0, 0) is the client area's corner.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DialogRect&) const = default;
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

    bool operator==(const FontSpec&) const = default;
};

struct WindowSpec {
    DialogRect rect;          // position from the screen's corner, size
    std::uint32_t style = 0;  // Win32 window style bits
    std::string_view caption;
    FontSpec templateFont;  // dialogFont
};

inline constexpr int mainWindowControlCount = 81;

struct WindowLayout {
    WindowSpec window;
    std::array<FontSpec, 7> fonts;  // dialogFont first, then the six own fonts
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

// The layout of the main window for a game of SYSPROOF_FOR_EACH_GAME, built and checked
// at compile time.
template <class P>
const WindowLayout& mainWindowLayout();

// The same window for any game whose passes fit its result grid (three passes, the
// first-bad cells and the win rows the grid has); none for a game that does not fit.
std::optional<WindowLayout> mainWindowLayout(const Game& game);

}  // namespace sysproof
