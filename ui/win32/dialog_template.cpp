#include "ui/win32/dialog_template.h"

namespace sysproof::win32 {

namespace {

constexpr std::uint32_t visibleStyle = 0x10000000;  // WS_VISIBLE

void putDword(std::vector<std::uint16_t>& words, std::uint32_t value) {
    words.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
    words.push_back(static_cast<std::uint16_t>(value >> 16));
}

// Template strings are UTF-16 with a terminating zero; the layout's texts are ASCII.
void putText(std::vector<std::uint16_t>& words, std::string_view text) {
    for (const char c : text) {
        words.push_back(static_cast<std::uint8_t>(c));
    }
    words.push_back(0);
}

}  // namespace

std::vector<std::uint16_t> buildDialogTemplate(const WindowSpec& window) {
    std::vector<std::uint16_t> words;
    words.push_back(1);       // dlgVer
    words.push_back(0xFFFF);  // signature: the extended form
    putDword(words, 0);       // helpID
    putDword(words, 0);       // exStyle
    // Shown only once every control is in place.
    putDword(words, window.style & ~visibleStyle);
    words.push_back(0);  // cDlgItems
    words.push_back(static_cast<std::uint16_t>(window.rect.x));
    words.push_back(static_cast<std::uint16_t>(window.rect.y));
    words.push_back(static_cast<std::uint16_t>(window.rect.width));
    words.push_back(static_cast<std::uint16_t>(window.rect.height));
    words.push_back(0);  // no menu
    words.push_back(0);  // the predefined dialog class
    putText(words, " ");
    // Present because the style carries DS_SETFONT.
    words.push_back(static_cast<std::uint16_t>(window.templateFont.points));
    words.push_back(static_cast<std::uint16_t>(window.templateFont.weight));
    words.push_back(0);  // italic = 0 (low byte), character set = 0 (high byte)
    putText(words, window.templateFont.face);
    return words;
}

}  // namespace sysproof::win32
