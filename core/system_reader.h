#pragma once

// Turns the bytes of a system file into the lines of the store, in either reading
// (core/read_mode.h): by lines (core/line_reader.h), the way every face reads unless told
// otherwise, or as a stream of fields: records of pickSize + 1 fields (a combination
// number, which is ignored, and the numbers of one line), each checked, every valid one
// stored while the store has room. Invalid records are skipped; only the counts in
// ReadStats show them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/buffered_bytes.h"
#include "core/field_scanner.h"
#include "core/line_reader.h"
#include "core/line_shape.h"
#include "core/read_listener.h"
#include "core/read_mode.h"
#include "core/record_alignment.h"
#include "core/system_store.h"
#include "core/text_units.h"
#include "core/value_parser.h"

namespace sysproof {

// The numbers of one record, as read: the first pickSize of Capacity slots.
template <int Capacity>
struct RecordNumbers {
    std::array<std::int32_t, Capacity> numbers{};
    // False when some number's rounded value left the signed 32-bit range; that
    // number is then held as 0.
    bool inRange = true;
};

// A record of a built-in game: exactly its pickSize numbers.
template <class P>
using SystemRecord = RecordNumbers<P::pickSize>;

// Valid when every number converted and 1 <= n1 < n2 < ... <= poolSize. A valid
// record whose last number beats highestNumber raises it and says so, before the
// record is counted, so that lines past the store's capacity still raise it.
//
// The store says what pickSize and poolSize are: a built-in game's store at compile
// time (SystemStore<P>), a run-time game's when it is read (GrowingSystemStore).
template <int Capacity, class Store>
bool checkLineAndRaiseHighest(const RecordNumbers<Capacity>& record, Store& store,
                              ReadListener& listener) {
    const int pickSize = store.pickSize();
    if (!record.inRange || record.numbers[0] < 1) {
        return false;
    }
    for (int i = 1; i < pickSize; ++i) {
        if (record.numbers[i] <= record.numbers[i - 1]) {
            return false;
        }
    }
    const std::int32_t last = record.numbers[static_cast<std::size_t>(pickSize - 1)];
    if (last > store.poolSize()) {
        return false;
    }
    if (last > store.highestNumber()) {
        store.raiseHighestNumber(last);
        listener.highestRaised(store.highestNumber());
    }
    return true;
}

// Reads records until the data ends (no byte left, or a Ctrl-Z next), a test made
// only before each record: a record the data does not complete reads its missing
// fields as 0 and is invalid.
//
// The caller has reset the store (lineCount and highestNumber 0); lines are written
// from line 1 on. Nothing is allocated here: the record and the field live on the
// stack and are reused.
template <class Store, class Source>
ReadStats readFieldStream(BufferedBytes<Source>& bytes, Store& store, ReadListener& listener) {
    ReadStats stats;
    stats.mode = ReadMode::fieldStream;
    FieldScanner<Source> scanner(bytes);
    FieldText field;
    RecordNumbers<Store::recordCapacity> record;
    const int pickSize = store.pickSize();
    RecordAlignmentTracker alignment;
    LineShapeTally shape;
    while (!scanner.dataEnded()) {
        ++stats.records;
        alignment.recordStarts(scanner.lineNumber(), scanner.atLineStart(), scanner.lastEmptyLine(),
                               scanner.lastBareLineFeed());
        std::int64_t fieldLine = scanner.lineNumber();
        scanner.readField(field);  // the combination number: never checked, only seen
        shape.fieldRead(fieldLine, field.view(), parseFieldValue(field.view()));
        record.inRange = true;
        for (int i = 0; i < pickSize; ++i) {
            fieldLine = scanner.lineNumber();
            scanner.readField(field);
            const auto value = parseFieldValue(field.view());
            shape.fieldRead(fieldLine, field.view(), value);
            record.numbers[i] = value.value_or(0);
            record.inRange = record.inRange && value.has_value();
        }
        if (!checkLineAndRaiseHighest(record, store, listener)) {
            continue;
        }
        ++stats.validRecords;
        // Past capacity the rest of the file is still read and checked, for
        // highestNumber's sake.
        if (!store.full()) {
            store.appendLine(record.numbers.data());
            listener.lineStored(store.lineCount());
        }
    }
    stats.carriageReturns = scanner.carriageReturns();
    stats.lineFeeds = scanner.lineFeeds();
    stats.alignment = alignment.alignment();
    stats.shape = shape.finish();
    return stats;
}

// Reads by lines: the byte-order mark at the start tells bytes from UTF-16, and is
// dropped.
template <class Store, class Source>
ReadStats readByLines(BufferedBytes<Source>& bytes, Store& store, ReadListener& listener) {
    ReadStats stats;
    stats.mode = ReadMode::byLines;
    const TextEncoding encoding = consumeByteOrderMark(bytes);
    if (encoding == TextEncoding::bytes) {
        readSystemLines(bytes, store, listener, stats);
    } else {
        Utf16Units<Source> units(bytes, encoding == TextEncoding::utf16BigEndian);
        readSystemLines(units, store, listener, stats);
    }
    return stats;
}

template <class Store, class Source>
ReadStats readSystemRecords(BufferedBytes<Source>& bytes, Store& store, ReadListener& listener,
                            ReadMode mode = ReadMode::byLines) {
    return mode == ReadMode::byLines ? readByLines(bytes, store, listener)
                                     : readFieldStream(bytes, store, listener);
}

// A whole read of bytes already in memory, notifications included, as a file read
// would do it once the file is open.
template <class Store>
ReadStats readSystemBytes(std::span<const std::uint8_t> data, Store& store, ReadListener& listener,
                          ReadMode mode = ReadMode::byLines) {
    listener.readStarted();
    MemorySource source(data);
    std::array<std::uint8_t, 4096> buffer;
    BufferedBytes<MemorySource> bytes(source, buffer);
    ReadStats stats = readSystemRecords(bytes, store, listener, mode);
    stats.opened = true;
    listener.readEnded();
    return stats;
}

}  // namespace sysproof
