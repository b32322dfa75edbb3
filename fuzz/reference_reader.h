#pragma once

// What a whole read must leave behind, worked out from the reference fields and
// values: the stored lines, the counts and every notification in order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/value_parser.h"
#include "fuzz/reference_fields.h"
#include "fuzz/reference_value.h"

namespace sysproof::fuzz {

// One notification: 'B' read started, 'H' highest raised, 'S' line stored, 'E' ended.
struct Event {
    char kind;
    std::int32_t number;
    bool operator==(const Event&) const = default;
};

template <class P>
struct ExpectedRead {
    std::vector<std::array<std::int32_t, P::pickSize>> storedLines;
    std::int64_t records = 0;
    std::int64_t validRecords = 0;
    std::int32_t highestNumber = 0;
    std::int64_t carriageReturns = 0;
    std::int64_t lineFeeds = 0;
    std::vector<Event> events;
};

// Where the rules leave a value open, the reader's own answer is taken as given.
inline ExpectedValue settledValue(const std::string& text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    ExpectedValue expected = expectedFieldValue(bytes);
    if (expected.kind == ExpectedValue::Kind::open) {
        const auto actual = parseFieldValue(bytes);
        expected = actual ? ExpectedValue{ExpectedValue::Kind::number, *actual}
                          : ExpectedValue{ExpectedValue::Kind::outOfRange, 0};
    }
    return expected;
}

template <class P>
ExpectedRead<P> expectedRead(std::span<const std::uint8_t> data, std::int32_t capacity) {
    ExpectedRead<P> expected;
    expected.events.push_back({'B', 0});
    ReferenceFields fields(data);
    while (!fields.dataEnded()) {
        ++expected.records;
        fields.readField();  // the combination number
        std::array<std::int32_t, P::pickSize> numbers{};
        bool valid = true;
        for (int i = 0; i < P::pickSize; ++i) {
            const ExpectedValue value = settledValue(fields.readField());
            valid = valid && value.kind == ExpectedValue::Kind::number;
            numbers[static_cast<std::size_t>(i)] = value.number;
        }
        valid = valid && numbers.front() >= 1 && numbers.back() <= P::poolSize &&
                std::adjacent_find(numbers.begin(), numbers.end(),
                                   [](std::int32_t a, std::int32_t b) { return a >= b; }) ==
                    numbers.end();
        if (!valid) {
            continue;
        }
        ++expected.validRecords;
        if (numbers.back() > expected.highestNumber) {
            expected.highestNumber = numbers.back();
            expected.events.push_back({'H', expected.highestNumber});
        }
        if (static_cast<std::int64_t>(expected.storedLines.size()) < capacity) {
            expected.storedLines.push_back(numbers);
            expected.events.push_back(
                {'S', static_cast<std::int32_t>(expected.storedLines.size())});
        }
    }
    expected.carriageReturns = fields.carriageReturns();
    expected.lineFeeds = fields.lineFeeds();
    expected.events.push_back({'E', 0});
    return expected;
}

}  // namespace sysproof::fuzz
