#pragma once

// The text of a file as the line reader takes it, one unit at a time: the bytes
// themselves (ASCII, UTF-8 or any 8-bit code page), or the code units of UTF-16. Only
// ASCII means anything to the reader, so a UTF-16 unit beyond it comes as one byte that
// is neither a digit nor a separator.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/buffered_bytes.h"

namespace sysproof {

enum class TextEncoding : std::uint8_t { bytes, utf16LittleEndian, utf16BigEndian };

// What a UTF-16 unit beyond ASCII reads as.
inline constexpr int nonAsciiUnit = 0x80;

// Tells the encoding by the byte-order mark at the start and consumes the mark: a UTF-8
// one is dropped, a UTF-16 one says which of its byte orders follows. Without one the
// file is bytes.
template <class Source>
TextEncoding consumeByteOrderMark(BufferedBytes<Source>& bytes) {
    const std::span<const std::uint8_t> start = bytes.peekAhead(3);
    const auto skip = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            bytes.advance();
        }
    };
    if (start.size() >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF) {
        skip(3);
        return TextEncoding::bytes;
    }
    if (start.size() >= 2 && start[0] == 0xFF && start[1] == 0xFE) {
        skip(2);
        return TextEncoding::utf16LittleEndian;
    }
    if (start.size() >= 2 && start[0] == 0xFE && start[1] == 0xFF) {
        skip(2);
        return TextEncoding::utf16BigEndian;
    }
    return TextEncoding::bytes;
}

// UTF-16 code units over a byte stream, with peek() and advance() as BufferedBytes has
// them. A lone byte at the end is no whole unit and ends the text.
template <class Source>
class Utf16Units {
  public:
    Utf16Units(BufferedBytes<Source>& bytes, bool bigEndian)
        : bytes_(bytes), bigEndian_(bigEndian) {}

    int peek() {
        if (!held_) {
            load();
        }
        return unit_;
    }

    void advance() { held_ = false; }

  private:
    void load() {
        held_ = true;
        const int first = bytes_.peek();
        if (first == endOfBytes) {
            unit_ = endOfBytes;
            return;
        }
        bytes_.advance();
        const int second = bytes_.peek();
        if (second == endOfBytes) {
            unit_ = endOfBytes;
            return;
        }
        bytes_.advance();
        const unsigned unit = bigEndian_ ? (static_cast<unsigned>(first) << 8) | second
                                         : (static_cast<unsigned>(second) << 8) | first;
        unit_ = unit < 0x80 ? static_cast<int>(unit) : nonAsciiUnit;
    }

    BufferedBytes<Source>& bytes_;
    bool bigEndian_;
    bool held_ = false;
    int unit_ = endOfBytes;
};

}  // namespace sysproof
