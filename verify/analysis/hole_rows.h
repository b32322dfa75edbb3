#pragma once

// Holes as rows of the holes file: the pass size, then the subset's numbers, comma
// separated, each row ended by CR LF as spreadsheets expect. Rows are formatted into a
// buffer and handed on in large pieces, so that writing runs at disk speed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/lottery_profile.h"
#include "verify/hole_sink.h"

namespace sysproof {

// Rows are handed to the sink once a buffer holds this much.
inline constexpr std::size_t holeFlushBytes = std::size_t{1} << 20;

// The header row, with one number column per number of the largest pass.
inline std::string holeHeaderRow(int largestPass) {
    std::string header = "size";
    for (int k = 1; k <= largestPass; ++k) {
        header += ",n";
        header += std::to_string(k);
    }
    header += "\r\n";
    return header;
}

// Numbers as text, at most two digits since no pool is larger than 99.
class HoleRowFormatter {
  public:
    static constexpr std::size_t maxRowBytes = 1 + (maxPickSize * 3) + 2;

    HoleRowFormatter() {
        for (int n = 0; n < 100; ++n) {
            if (n < 10) {
                text_[n][0] = static_cast<char>('0' + n);
                length_[n] = 1;
            } else {
                text_[n][0] = static_cast<char>('0' + n / 10);
                text_[n][1] = static_cast<char>('0' + n % 10);
                length_[n] = 2;
            }
        }
    }

    // Writes the row of `numbers` (j of them) at out, which has maxRowBytes room;
    // returns the bytes written.
    std::size_t format(char* out, int j, const std::int32_t* numbers) const {
        char* at = out;
        *at++ = static_cast<char>('0' + j);
        for (int k = 0; k < j; ++k) {
            *at++ = ',';
            std::memcpy(at, text_[numbers[k]], 2);
            at += length_[numbers[k]];
        }
        *at++ = '\r';
        *at++ = '\n';
        return static_cast<std::size_t>(at - out);
    }

  private:
    char text_[100][2] = {};
    std::uint8_t length_[100] = {};
};

// A growing piece of rows; the caller hands it to a sink when it is large enough.
class HoleRowBuffer {
  public:
    void append(const HoleRowFormatter& formatter, int j, const std::int32_t* numbers) {
        if (text_.size() < used_ + HoleRowFormatter::maxRowBytes) {
            text_.resize(text_.size() * 2 + HoleRowFormatter::maxRowBytes * 64);
        }
        used_ += formatter.format(text_.data() + used_, j, numbers);
    }
    std::string_view rows() const { return std::string_view(text_.data(), used_); }
    std::size_t size() const { return used_; }
    void clear() { used_ = 0; }
    void release() {
        std::string().swap(text_);
        used_ = 0;
    }

  private:
    std::string text_;
    std::size_t used_ = 0;
};

}  // namespace sysproof
