#pragma once

// Splits the bytes of a system file into fields. The rules are byte rules only: no
// character set, byte-order mark or line structure is interpreted, and a line end
// matters only as a field separator.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/buffered_bytes.h"

namespace sysproof {

// Longest field text; a longer run of bytes is cut and its rest read as the next field.
inline constexpr std::size_t maxFieldLength = 255;

namespace field_bytes {
inline constexpr int tab = 9;
inline constexpr int lineFeed = 10;
inline constexpr int carriageReturn = 13;
inline constexpr int ctrlZ = 26;  // marks the end of the data; nothing after it is read
inline constexpr int space = 32;
inline constexpr int comma = 44;
}  // namespace field_bytes

// The collected bytes of one field: never a separator, tab or line feed.
struct FieldText {
    std::array<std::uint8_t, maxFieldLength> bytes;
    std::size_t length = 0;

    std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
};

template <class Source>
class FieldScanner {
  public:
    explicit FieldScanner(BufferedBytes<Source>& bytes) : bytes_(bytes) {}

    // True when no byte is left or the next unread byte is a Ctrl-Z. The reader asks
    // only before a record, never between the fields of one.
    bool dataEnded() {
        const int next = bytes_.peek();
        return next == endOfBytes || next == field_bytes::ctrlZ;
    }

    // Reads the next field into `field`. A field that lies past the end of the data
    // comes back empty and consumes nothing, so every later field of the record is
    // empty too.
    void readField(FieldText& field) {
        field.length = 0;
        int next = bytes_.peek();
        while (next == field_bytes::space) {
            bytes_.advance();
            next = bytes_.peek();
        }
        if (next == endOfBytes || next == field_bytes::ctrlZ) {
            return;
        }
        while (true) {
            if (next == endOfBytes) {
                return;
            }
            switch (kindOf(static_cast<std::uint8_t>(next))) {
                case ByteKind::collected:
                    if (field.length == maxFieldLength) {
                        // The 256th byte starts the next field.
                        consumeAfterField();
                        return;
                    }
                    field.bytes[field.length++] = static_cast<std::uint8_t>(next);
                    break;
                case ByteKind::ender:
                    consumeAfterField();
                    return;
                case ByteKind::endOfData:
                    return;  // the Ctrl-Z stays unread
                case ByteKind::lineFeed:
                    ++lineFeeds_;
                    break;
                case ByteKind::tab:
                    break;
            }
            bytes_.advance();
            next = bytes_.peek();
        }
    }

    // Carriage returns and line feeds consumed so far; they tell the headless check
    // how the file ends its lines.
    std::int64_t carriageReturns() const { return carriageReturns_; }
    std::int64_t lineFeeds() const { return lineFeeds_; }

  private:
    enum class ByteKind : std::uint8_t { collected, ender, endOfData, lineFeed, tab };

    static constexpr std::array<ByteKind, 256> makeKinds() {
        std::array<ByteKind, 256> kinds{};
        kinds.fill(ByteKind::collected);
        kinds[field_bytes::comma] = ByteKind::ender;
        kinds[field_bytes::space] = ByteKind::ender;
        kinds[field_bytes::carriageReturn] = ByteKind::ender;
        kinds[field_bytes::ctrlZ] = ByteKind::endOfData;
        kinds[field_bytes::lineFeed] = ByteKind::lineFeed;
        kinds[field_bytes::tab] = ByteKind::tab;
        return kinds;
    }
    static constexpr std::array<ByteKind, 256> kinds_ = makeKinds();

    static ByteKind kindOf(std::uint8_t byte) { return kinds_[byte]; }

    // After a field: blanks (spaces, tabs, line feeds), then one comma, or one CR
    // together with an LF right after it. A second separator is left for the next
    // field, which is then empty.
    void consumeAfterField() {
        int next = bytes_.peek();
        while (next == field_bytes::space || next == field_bytes::tab ||
               next == field_bytes::lineFeed) {
            if (next == field_bytes::lineFeed) {
                ++lineFeeds_;
            }
            bytes_.advance();
            next = bytes_.peek();
        }
        if (next == field_bytes::comma) {
            bytes_.advance();
        } else if (next == field_bytes::carriageReturn) {
            ++carriageReturns_;
            bytes_.advance();
            if (bytes_.peek() == field_bytes::lineFeed) {
                ++lineFeeds_;
                bytes_.advance();
            }
        }
    }

    BufferedBytes<Source>& bytes_;
    std::int64_t carriageReturns_ = 0;
    std::int64_t lineFeeds_ = 0;
};

}  // namespace sysproof
