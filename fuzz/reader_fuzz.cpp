// libFuzzer target over the reader: the field scanner, the value parser and whole
// reads into a small store, each held to a plain reference and to the store's
// properties. Any input is a system file a user could pick.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/buffered_bytes.h"
#include "core/field_scanner.h"
#include "core/lottery_profile.h"
#include "core/read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "core/value_parser.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/reference_fields.h"
#include "fuzz/reference_reader.h"
#include "fuzz/reference_value.h"
#include "fuzz/store_properties.h"

namespace sysproof::fuzz {
namespace {

// The knobs of one run come from the input's hash, so that a crash input replays
// exactly and a mutation also tries other buffer sizes and capacities.
struct RunShape {
    std::int32_t capacity;    // lines the small store holds
    std::size_t bufferSize;   // the reader's buffer, tiny to refill often
    std::uint64_t chunkSeed;  // how the source cuts its answers
    std::size_t readErrorAt;  // byte where the source fails; past the end: never

    static RunShape of(std::span<const std::uint8_t> data) {
        std::uint64_t hash = 14695981039346656037ULL;
        for (std::uint8_t byte : data) {
            hash = (hash ^ byte) * 1099511628211ULL;
        }
        RunShape shape{};
        shape.capacity = 1 + static_cast<std::int32_t>(hash % 4);
        shape.bufferSize = 1 + static_cast<std::size_t>((hash >> 8) % 17);
        shape.chunkSeed = hash | 1;
        const bool failing = ((hash >> 16) % 4) == 0;
        shape.readErrorAt =
            failing ? static_cast<std::size_t>((hash >> 20) % (data.size() + 1)) : data.size() + 1;
        return shape;
    }
};

// Bytes handed out in uneven pieces, as a file or a pipe might. From readErrorAt on it
// answers 0 once, as a failing read does, and then carries on with the rest: a reader
// that asks again after the end would see bytes it must not read.
class ChoppySource {
  public:
    ChoppySource(std::span<const std::uint8_t> bytes, std::uint64_t seed, std::size_t readErrorAt)
        : bytes_(bytes), state_(seed), readErrorAt_(readErrorAt) {}

    std::size_t read(std::uint8_t* buffer, std::size_t capacity) {
        if (offset_ == readErrorAt_ && !failed_) {
            failed_ = true;
            return 0;
        }
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        std::size_t count = 1 + static_cast<std::size_t>((state_ >> 33) % capacity);
        count = std::min(count, bytes_.size() - offset_);
        if (offset_ < readErrorAt_) {
            count = std::min(count, readErrorAt_ - offset_);
        }
        std::copy_n(bytes_.data() + offset_, count, buffer);
        offset_ += count;
        return count;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::uint64_t state_;
    std::size_t readErrorAt_;
    bool failed_ = false;
};

class RecordingListener : public ReadListener {
  public:
    void readStarted() override { events.push_back({'B', 0}); }
    void highestRaised(std::int32_t highest) override { events.push_back({'H', highest}); }
    void lineStored(std::int32_t count) override { events.push_back({'S', count}); }
    void readEnded() override { events.push_back({'E', 0}); }

    std::vector<Event> events;
};

void checkValue(std::span<const std::uint8_t> text) {
    const std::optional<std::int32_t> actual = parseFieldValue(text);
    const ExpectedValue expected = expectedFieldValue(text);
    switch (expected.kind) {
        case ExpectedValue::Kind::number:
            FUZZ_CHECK(actual.has_value() && *actual == expected.number);
            break;
        case ExpectedValue::Kind::outOfRange:
            FUZZ_CHECK(!actual.has_value());
            break;
        case ExpectedValue::Kind::open:
            break;
    }
}

// Field by field against the reference, every field's value too.
void checkFields(std::span<const std::uint8_t> data, const RunShape& shape) {
    ChoppySource source(data, shape.chunkSeed, data.size() + 1);
    std::vector<std::uint8_t> buffer(shape.bufferSize);
    BufferedBytes<ChoppySource> bytes(source, buffer);
    FieldScanner<ChoppySource> scanner(bytes);
    ReferenceFields reference(data);
    FieldText field;
    // Every field before the end consumes a byte at least; more fields than bytes
    // means the scanner has stopped moving.
    std::size_t fields = 0;
    while (true) {
        const bool ended = scanner.dataEnded();
        FUZZ_CHECK(ended == reference.dataEnded());
        if (ended) {
            break;
        }
        FUZZ_CHECK(++fields <= data.size());
        const std::size_t before = reference.position();
        scanner.readField(field);
        const std::string expected = reference.readField();
        FUZZ_CHECK(reference.position() > before);
        FUZZ_CHECK(field.length <= maxFieldLength);
        FUZZ_CHECK(std::string(field.view().begin(), field.view().end()) == expected);
        checkValue(field.view());
    }
    // A field past the end is empty and leaves the end where it was.
    scanner.readField(field);
    FUZZ_CHECK(field.length == 0);
    FUZZ_CHECK(scanner.dataEnded());
    FUZZ_CHECK(scanner.carriageReturns() == reference.carriageReturns());
    FUZZ_CHECK(scanner.lineFeeds() == reference.lineFeeds());
}

template <class P>
void checkRead(const ExpectedRead<P>& expected, const SystemStore<P>& store, const ReadStats& stats,
               const RecordingListener& listener, std::span<const std::int32_t> block) {
    checkStoreProperties(store, block);
    FUZZ_CHECK(store.lineCount() == static_cast<std::int32_t>(expected.storedLines.size()));
    FUZZ_CHECK(store.highestNumber() == expected.highestNumber);
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        const auto& line = expected.storedLines[static_cast<std::size_t>(r - 1)];
        FUZZ_CHECK(std::equal(line.begin(), line.end(), store.line(r)));
    }
    FUZZ_CHECK(stats.records == expected.records);
    FUZZ_CHECK(stats.validRecords == expected.validRecords);
    FUZZ_CHECK(stats.carriageReturns == expected.carriageReturns);
    FUZZ_CHECK(stats.lineFeeds == expected.lineFeeds);
    FUZZ_CHECK(listener.events == expected.events);
}

// The block is exactly the store's size on the heap, so that the address sanitizer
// stops any write outside it.
template <class P>
void checkWholeReads(std::span<const std::uint8_t> data, const RunShape& shape) {
    const std::size_t blockSize = static_cast<std::size_t>(shape.capacity) * P::pickSize;
    {
        std::vector<std::int32_t> block(blockSize, 0);
        SystemStore<P> store(block.data(), shape.capacity);
        RecordingListener listener;
        const ReadStats stats = readSystemBytes(data, store, listener, ReadMode::fieldStream);
        FUZZ_CHECK(stats.opened);
        checkRead(expectedRead<P>(data, shape.capacity), store, stats, listener, block);
    }
    {
        // Through a tiny buffer and a source that may fail part-way: a read error is
        // the end of the file, so the result is that of the bytes before it.
        std::vector<std::int32_t> block(blockSize, 0);
        SystemStore<P> store(block.data(), shape.capacity);
        RecordingListener listener;
        ChoppySource source(data, shape.chunkSeed, shape.readErrorAt);
        std::vector<std::uint8_t> buffer(shape.bufferSize);
        BufferedBytes<ChoppySource> bytes(source, buffer);
        listener.readStarted();
        const ReadStats stats = readSystemRecords(bytes, store, listener, ReadMode::fieldStream);
        listener.readEnded();
        const std::span<const std::uint8_t> readable =
            data.first(std::min(data.size(), shape.readErrorAt));
        checkRead(expectedRead<P>(readable, shape.capacity), store, stats, listener, block);
    }
}

// Read by lines, any bytes give a store of valid lines and nothing outside them, every line
// counted once as kept or skipped, and the same result whatever pieces the file comes in.
template <class P>
void checkReadsByLines(std::span<const std::uint8_t> data, const RunShape& shape) {
    const std::size_t blockSize = static_cast<std::size_t>(shape.capacity) * P::pickSize;
    std::vector<std::int32_t> whole(blockSize, 0);
    SystemStore<P> wholeStore(whole.data(), shape.capacity);
    RecordingListener wholeListener;
    const std::span<const std::uint8_t> readable =
        data.first(std::min(data.size(), shape.readErrorAt));
    const ReadStats wholeStats = readSystemBytes(readable, wholeStore, wholeListener);
    FUZZ_CHECK(wholeStore.lineCount() <= wholeStore.capacity());
    FUZZ_CHECK(wholeStore.highestNumber() >= 0 && wholeStore.highestNumber() <= P::poolSize);
    for (std::int32_t r = 1; r <= wholeStore.lineCount(); ++r) {
        const std::int32_t* line = wholeStore.line(r);
        FUZZ_CHECK(line[0] >= 1);
        for (int i = 1; i < P::pickSize; ++i) {
            FUZZ_CHECK(line[i] > line[i - 1]);
        }
        FUZZ_CHECK(line[P::pickSize - 1] <= wholeStore.highestNumber());
    }
    const std::size_t used = static_cast<std::size_t>(wholeStore.lineCount()) * P::pickSize;
    for (std::size_t i = used; i < whole.size(); ++i) {
        FUZZ_CHECK(whole[i] == 0);
    }
    FUZZ_CHECK(wholeStats.validRecords + wholeStats.skipped.count == wholeStats.records);
    FUZZ_CHECK(wholeStats.skipped.named ==
               std::min<std::int64_t>(wholeStats.skipped.count, namedSkippedLines));
    FUZZ_CHECK(wholeStats.alignment.misalignedRecords == 0);

    std::vector<std::int32_t> block(blockSize, 0);
    SystemStore<P> store(block.data(), shape.capacity);
    RecordingListener listener;
    ChoppySource source(data, shape.chunkSeed, shape.readErrorAt);
    // A byte-order mark is told from the first bytes, which a buffer of 3 holds.
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(shape.bufferSize, 3));
    BufferedBytes<ChoppySource> bytes(source, buffer);
    const ReadStats stats = readSystemRecords(bytes, store, listener);
    FUZZ_CHECK(store.lineCount() == wholeStore.lineCount());
    FUZZ_CHECK(store.highestNumber() == wholeStore.highestNumber());
    FUZZ_CHECK(block == whole);
    FUZZ_CHECK(stats.records == wholeStats.records);
    FUZZ_CHECK(stats.skipped.count == wholeStats.skipped.count);
    for (int i = 0; i < stats.skipped.named; ++i) {
        FUZZ_CHECK(stats.skipped.first[static_cast<std::size_t>(i)].line ==
                   wholeStats.skipped.first[static_cast<std::size_t>(i)].line);
    }
}

}  // namespace
}  // namespace sysproof::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sysproof;
    using namespace sysproof::fuzz;
    const std::span<const std::uint8_t> input(data, size);
    const RunShape shape = RunShape::of(input);
    checkFields(input, shape);
    // The parser also takes text no field could hold: longer, with separators in it.
    checkValue(input);
#define SYSPROOF_FUZZ_WHOLE_READS(P)  \
    checkWholeReads<P>(input, shape); \
    checkReadsByLines<P>(input, shape);
    SYSPROOF_FOR_EACH_GAME(SYSPROOF_FUZZ_WHOLE_READS)
#undef SYSPROOF_FUZZ_WHOLE_READS
    return 0;
}
