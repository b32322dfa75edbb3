#pragma once

// Splits the bytes of a system file into fields. The rules are byte rules only: no
// character set or byte-order mark is interpreted, and a line end matters only as a
// field separator. Which bytes end a line is settled by the file's first line end: a CR
// (or an LF with a CR right after it) keeps LF a skipped byte, as files written with CR
// LF have always read; an LF with no CR after it (a "bare" LF, what Linux editors
// write) makes every bare LF of the file end a field as a CR does.
//
// Beside the fields the scanner keeps the file's line numbers, counting every line end
// an editor would show (CR LF, LF CR, CR or LF alone), so the reader can tell where the
// records stop falling on the lines.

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
inline constexpr int semicolon = 59;  // a separator only when files are read by lines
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

    // Where the next unread byte lies: its line (from 1), and whether only spaces and
    // tabs have been consumed since that line began.
    std::int64_t lineNumber() const { return line_; }
    bool atLineStart() const { return atLineStart_; }
    // The latest line that held nothing but blanks before its line end; 0 when none.
    std::int64_t lastEmptyLine() const { return lastEmptyLine_; }
    // The latest line ended by an LF without its CR in a file whose lines end in CRs,
    // where that LF is skipped and joins two fields; 0 when none.
    std::int64_t lastBareLineFeed() const { return lastBareLineFeed_; }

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
                    atLineStart_ = false;
                    break;
                case ByteKind::ender:
                    consumeAfterField();
                    return;
                case ByteKind::endOfData:
                    return;  // the Ctrl-Z stays unread
                case ByteKind::lineFeed:
                    if (consumeLineFeed()) {
                        return;  // a bare LF that ends the field and its line
                    }
                    next = bytes_.peek();
                    continue;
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

    enum class LineEnds : std::uint8_t { undecided, carriageReturn, bareLineFeed };

    // After a field: blanks (spaces, tabs, skipped line feeds), then one comma, or one
    // line end: a CR together with an LF right after it, or a bare LF where bare LFs
    // end lines. A second separator is left for the next field, which is then empty.
    void consumeAfterField() {
        int next = bytes_.peek();
        while (true) {
            if (next == field_bytes::space || next == field_bytes::tab) {
                bytes_.advance();
            } else if (next == field_bytes::lineFeed) {
                if (consumeLineFeed()) {
                    return;
                }
            } else {
                break;
            }
            next = bytes_.peek();
        }
        if (next == field_bytes::comma) {
            bytes_.advance();
            atLineStart_ = false;
        } else if (next == field_bytes::carriageReturn) {
            ++carriageReturns_;
            bytes_.advance();
            if (lineEnds_ == LineEnds::undecided) {
                lineEnds_ = LineEnds::carriageReturn;
            }
            if (bytes_.peek() == field_bytes::lineFeed) {
                ++lineFeeds_;
                bytes_.advance();
            }
            noteLineEnd();
        }
    }

    // Consumes the LF that peek() has just shown. True when it ended a field: a bare LF
    // in a file whose first line end was one. An LF with a CR right after it is only
    // skipped; the CR is the line end.
    bool consumeLineFeed() {
        ++lineFeeds_;
        bytes_.advance();
        const bool bare = bytes_.peek() != field_bytes::carriageReturn;
        if (lineEnds_ == LineEnds::undecided) {
            lineEnds_ = bare ? LineEnds::bareLineFeed : LineEnds::carriageReturn;
        }
        if (!bare) {
            return false;
        }
        if (lineEnds_ == LineEnds::carriageReturn) {
            lastBareLineFeed_ = line_;
        }
        noteLineEnd();
        return lineEnds_ == LineEnds::bareLineFeed;
    }

    void noteLineEnd() {
        if (atLineStart_) {
            lastEmptyLine_ = line_;
        }
        ++line_;
        atLineStart_ = true;
    }

    BufferedBytes<Source>& bytes_;
    std::int64_t carriageReturns_ = 0;
    std::int64_t lineFeeds_ = 0;
    LineEnds lineEnds_ = LineEnds::undecided;
    std::int64_t line_ = 1;
    bool atLineStart_ = true;
    std::int64_t lastEmptyLine_ = 0;
    std::int64_t lastBareLineFeed_ = 0;
};

}  // namespace sysproof
