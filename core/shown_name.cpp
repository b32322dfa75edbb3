/*
 * Copies a byte string into text that is valid UTF-8, writing out as escapes what cannot stand as
 * it is. Both public functions run the same loop in shown, which asks characterAt for the
 * character at each position and copies it or has appendEscaped spell it; they differ only in
 * whether control characters are escaped too.
 */
#include "core/shown_name.h"

#include <cstdint>

namespace sysproof {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendEscaped(std::string& out, const char* prefix, std::uint32_t value, int digits) {
    out += prefix;
    // Highest digit first, padded with zeros: value 9 with 2 digits gives 0, then 9.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += hexDigits[(value >> shift) & 0xFU];
    }
}

// The length of the valid UTF-8 character at bytes[at] (its code point in `point`), or
// 0 when the byte there begins none: a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate or a value past U+10FFFF.
std::size_t characterAt(std::string_view bytes, std::size_t at, std::uint32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1FU;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0FU;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07U;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of the view.
    if (bytes.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3FU);
    }
    // The bytes E0 80 80 decode to 0, below 0x800, and ED A0 80 to the surrogate 0xD800; both are
    // refused.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string shown(std::string_view bytes, bool escapeControls) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::uint32_t point = 0;
        const std::size_t length = characterAt(bytes, at, point);
        if (length == 0) {
            appendEscaped(out, "\\x", static_cast<unsigned char>(bytes[at]), 2);
            // Only one byte is passed over, so the next is judged afresh: E2 82 41 becomes
            // \xE2\x82A, keeping the letter.
            ++at;
            continue;
        }
        if (escapeControls && (point < 0x20 || point == 0x7F)) {
            appendEscaped(out, "\\x", point, 2);
        } else if (escapeControls && point >= 0x80 && point <= 0x9F) {
            appendEscaped(out, "\\u", point, 4);
        } else {
            out.append(bytes.substr(at, length));
        }
        at += length;
    }
    return out;
}

}  // namespace

std::string validUtf8Text(std::string_view bytes) {
    return shown(bytes, false);
}

std::string shownName(std::string_view bytes) {
    return shown(bytes, true);
}

}  // namespace sysproof
