#pragma once

// Splits a text into lines and each line into fields, as a player writes a wheel: a line
// ends at CR LF, CR or LF; within it, commas, semicolons, spaces and tabs separate the
// fields, blanks around a separator are absorbed, and separators at the end of a line
// (or lines of separators only) add no field. Two separators with nothing between them
// hold an empty field. A Ctrl-Z ends the data, wherever it stands.
//
// Units is BufferedBytes or Utf16Units (core/text_units.h): peek() and advance().

#include <array>
#include <cstdint>

#include "core/buffered_bytes.h"
#include "core/field_scanner.h"

namespace sysproof {

// The fields of one line: the texts of the first MaxFields, and how many it holds.
template <int MaxFields>
struct LineFields {
    std::array<FieldText, MaxFields> fields;
    int count = 0;
    std::int64_t line = 0;  // from 1; empty lines count
};

template <class Units>
class LineScanner {
  public:
    explicit LineScanner(Units& units) : units_(units) {}

    // Reads the next line into `out`; false when the data has ended before it (no unit
    // left, or a Ctrl-Z next). A field longer than maxFieldLength keeps its first bytes.
    template <int MaxFields>
    bool readLine(LineFields<MaxFields>& out) {
        if constexpr (requires { units_.window(); }) {
            return readLineFromWindows(out);
        } else {
            return readLineByUnits(out);
        }
    }

    std::int64_t carriageReturns() const { return carriageReturns_; }
    std::int64_t lineFeeds() const { return lineFeeds_; }

  private:
    // Bytes straight from the buffer: the line's state lives in locals, so that storing a
    // field's byte makes the compiler reload nothing.
    template <int MaxFields>
    bool readLineFromWindows(LineFields<MaxFields>& out) {
        std::span<const std::uint8_t> window = units_.window();
        if (window.empty() || window[0] == field_bytes::ctrlZ) {
            return false;
        }
        out.line = ++line_;
        int count = 0;
        FieldText* field = nullptr;
        std::size_t length = 0;
        State state = State::lineStart;
        int pendingEmpty = 0;
        const std::uint8_t* p = window.data();
        const std::uint8_t* end = p + window.size();
        const auto closeField = [&] {
            if (field != nullptr) {
                field->length = length;
            }
        };
        while (true) {
            if (p == end) {
                units_.consume(static_cast<std::size_t>(p - window.data()));
                window = units_.window();
                if (window.empty()) {
                    break;
                }
                p = window.data();
                end = p + window.size();
            }
            const std::uint8_t byte = *p;
            switch (kindOf(byte)) {
                case Kind::collected:
                    if (state != State::inField) {
                        for (; pendingEmpty > 0; --pendingEmpty) {
                            if (FieldText* empty = startField(out, count); empty != nullptr) {
                                empty->length = 0;
                            }
                        }
                        field = startField(out, count);
                        length = 0;
                        state = State::inField;
                    }
                    if (field != nullptr && length < maxFieldLength) {
                        field->bytes[length++] = byte;
                    }
                    break;
                case Kind::blank:
                    if (state == State::inField) {
                        closeField();
                        state = State::afterField;
                    }
                    break;
                case Kind::separator:
                    if (state == State::inField) {
                        closeField();
                    } else if (state == State::lineStart || state == State::afterSeparator) {
                        ++pendingEmpty;
                    }
                    state = State::afterSeparator;
                    break;
                case Kind::carriageReturn:
                case Kind::lineFeed:
                case Kind::endOfData: {
                    if (state == State::inField) {
                        closeField();
                    }
                    units_.consume(static_cast<std::size_t>(p - window.data()));
                    out.count = count;
                    const int next = units_.peek();
                    if (next == field_bytes::carriageReturn) {
                        ++carriageReturns_;
                        units_.advance();
                        if (units_.peek() == field_bytes::lineFeed) {
                            ++lineFeeds_;
                            units_.advance();
                        }
                    } else if (next == field_bytes::lineFeed) {
                        ++lineFeeds_;
                        units_.advance();
                    }
                    return true;  // a Ctrl-Z stays unread: the next line finds the end
                }
            }
            ++p;
        }
        if (state == State::inField) {
            closeField();
        }
        out.count = count;
        return true;
    }

    // The line's next field: its text when it is among the first MaxFields, else null.
    template <int MaxFields>
    static FieldText* startField(LineFields<MaxFields>& out, int& count) {
        ++count;
        if (count > MaxFields) {
            return nullptr;
        }
        return &out.fields[static_cast<std::size_t>(count - 1)];
    }

    template <int MaxFields>
    bool readLineByUnits(LineFields<MaxFields>& out) {
        int next = units_.peek();
        if (next == endOfBytes || next == field_bytes::ctrlZ) {
            return false;
        }
        out.line = ++line_;
        out.count = 0;
        FieldText* field = nullptr;
        State state = State::lineStart;
        int pendingEmpty = 0;  // empty fields between separators, kept only if a field follows
        while (next != endOfBytes) {
            switch (kindOf(next)) {
                case Kind::collected:
                    if (state != State::inField) {
                        for (; pendingEmpty > 0; --pendingEmpty) {
                            startField(out);
                        }
                        field = startField(out);
                        state = State::inField;
                    }
                    if (field != nullptr && field->length < maxFieldLength) {
                        field->bytes[field->length++] = static_cast<std::uint8_t>(next);
                    }
                    break;
                case Kind::blank:
                    if (state == State::inField) {
                        state = State::afterField;
                    }
                    break;
                case Kind::separator:
                    // After a field (and its blanks) a separator only ends it; anywhere
                    // else it stands after an empty field.
                    if (state == State::lineStart || state == State::afterSeparator) {
                        ++pendingEmpty;
                    }
                    state = State::afterSeparator;
                    break;
                case Kind::carriageReturn:
                    ++carriageReturns_;
                    units_.advance();
                    if (units_.peek() == field_bytes::lineFeed) {
                        ++lineFeeds_;
                        units_.advance();
                    }
                    return true;
                case Kind::lineFeed:
                    ++lineFeeds_;
                    units_.advance();
                    return true;
                case Kind::endOfData:
                    return true;  // the Ctrl-Z stays unread: the next line finds the end
            }
            units_.advance();
            next = units_.peek();
        }
        return true;
    }

    enum class Kind : std::uint8_t {
        collected,
        blank,
        separator,
        carriageReturn,
        lineFeed,
        endOfData
    };
    enum class State : std::uint8_t { lineStart, inField, afterField, afterSeparator };

    static constexpr std::array<Kind, 256> makeKinds() {
        std::array<Kind, 256> kinds{};
        kinds.fill(Kind::collected);
        kinds[field_bytes::space] = Kind::blank;
        kinds[field_bytes::tab] = Kind::blank;
        kinds[field_bytes::comma] = Kind::separator;
        kinds[field_bytes::semicolon] = Kind::separator;
        kinds[field_bytes::carriageReturn] = Kind::carriageReturn;
        kinds[field_bytes::lineFeed] = Kind::lineFeed;
        kinds[field_bytes::ctrlZ] = Kind::endOfData;
        return kinds;
    }
    static constexpr std::array<Kind, 256> kinds_ = makeKinds();

    static Kind kindOf(int unit) { return kinds_[static_cast<std::uint8_t>(unit)]; }

    // The line's next field: its text when it is among the first MaxFields, else null.
    template <int MaxFields>
    static FieldText* startField(LineFields<MaxFields>& out) {
        ++out.count;
        if (out.count > MaxFields) {
            return nullptr;
        }
        FieldText& field = out.fields[static_cast<std::size_t>(out.count - 1)];
        field.length = 0;
        return &field;
    }

    Units& units_;
    std::int64_t line_ = 0;
    std::int64_t carriageReturns_ = 0;
    std::int64_t lineFeeds_ = 0;
};

}  // namespace sysproof
