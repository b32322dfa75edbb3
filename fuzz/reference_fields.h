#pragma once

// The field rules of a system file written out the slow, obvious way: an index into
// bytes that are all in memory, one rule per line. The fuzzer holds the buffered
// scanner to it, so a refill at an odd place or a fast path that skips a rule shows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sysproof::fuzz {

class ReferenceFields {
  public:
    // The first CR or LF of the file says whether bare LFs end fields.
    explicit ReferenceFields(std::span<const std::uint8_t> data) : data_(data) {
        for (std::size_t i = 0; i < data_.size(); ++i) {
            if (data_[i] == carriageReturn || data_[i] == lineFeed) {
                bareLineFeedsEndFields_ = isBareLineFeed(i);
                break;
            }
        }
    }

    bool dataEnded() const { return atEnd() || byte() == ctrlZ; }

    std::string readField() {
        std::string text;
        while (!atEnd() && byte() == space) {
            ++at_;
        }
        if (dataEnded()) {
            return text;  // past the end of the data: empty, nothing consumed
        }
        while (true) {
            if (atEnd() || byte() == ctrlZ) {
                return text;  // nothing follows the field that could be consumed
            }
            const std::uint8_t b = byte();
            if (b == comma || b == space || b == carriageReturn) {
                break;
            }
            if (b == lineFeed && bareLineFeedsEndFields_ && isBareLineFeed(at_)) {
                ++lineFeeds_;
                ++at_;
                return text;  // the field and its line end here
            }
            if (b == tab || b == lineFeed) {
                lineFeeds_ += b == lineFeed ? 1 : 0;
                ++at_;
                continue;
            }
            if (text.size() == longestField) {
                break;  // this byte begins the next field
            }
            text.push_back(static_cast<char>(b));
            ++at_;
        }
        while (!atEnd() && (byte() == space || byte() == tab || byte() == lineFeed)) {
            const bool endsLine = bareLineFeedsEndFields_ && isBareLineFeed(at_);
            lineFeeds_ += byte() == lineFeed ? 1 : 0;
            ++at_;
            if (endsLine) {
                return text;
            }
        }
        if (!atEnd() && byte() == comma) {
            ++at_;
        } else if (!atEnd() && byte() == carriageReturn) {
            ++carriageReturns_;
            ++at_;
            if (!atEnd() && byte() == lineFeed) {
                ++lineFeeds_;
                ++at_;
            }
        }
        return text;
    }

    std::size_t position() const { return at_; }
    std::int64_t carriageReturns() const { return carriageReturns_; }
    std::int64_t lineFeeds() const { return lineFeeds_; }

  private:
    static constexpr std::uint8_t tab = 9;
    static constexpr std::uint8_t lineFeed = 10;
    static constexpr std::uint8_t carriageReturn = 13;
    static constexpr std::uint8_t ctrlZ = 26;
    static constexpr std::uint8_t space = 32;
    static constexpr std::uint8_t comma = 44;
    static constexpr std::size_t longestField = 255;

    bool atEnd() const { return at_ >= data_.size(); }
    // An LF with no CR right after it.
    bool isBareLineFeed(std::size_t i) const {
        return data_[i] == lineFeed && (i + 1 >= data_.size() || data_[i + 1] != carriageReturn);
    }
    std::uint8_t byte() const { return data_[at_]; }

    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    std::int64_t carriageReturns_ = 0;
    std::int64_t lineFeeds_ = 0;
    bool bareLineFeedsEndFields_ = false;
};

}  // namespace sysproof::fuzz
