#pragma once

// A byte stream read front to back through a caller's buffer. The source is a
// template parameter so that taking one byte costs a compare and a load, never a
// virtual call; the source is asked for more only when the buffer runs dry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace sysproof {

// What peek() answers when no byte is left.
inline constexpr int endOfBytes = -1;

// Any Source has: std::size_t read(std::uint8_t* buffer, std::size_t capacity), which
// fills up to capacity bytes and answers 0 at the end (or on an error, which counts
// as the end).
template <class Source>
class BufferedBytes {
  public:
    // buffer must not be empty; it outlives this object.
    BufferedBytes(Source& source, std::span<std::uint8_t> buffer)
        : source_(source), buffer_(buffer) {}

    BufferedBytes(const BufferedBytes&) = delete;
    BufferedBytes& operator=(const BufferedBytes&) = delete;

    // The next byte without consuming it, or endOfBytes.
    int peek() {
        if (next_ == end_ && !refill()) {
            return endOfBytes;
        }
        return *next_;
    }

    // Consumes the byte that peek() has just returned (never call it after endOfBytes).
    void advance() { ++next_; }

    // The bytes read and not yet consumed, refilled when there are none; empty at the end.
    // A scanner walks them with a pointer of its own and consumes what it took.
    std::span<const std::uint8_t> window() {
        if (next_ == end_ && !refill()) {
            return {};
        }
        return {next_, static_cast<std::size_t>(end_ - next_)};
    }
    void consume(std::size_t count) { next_ += count; }

    // The next count bytes without consuming them, or fewer where the data ends first;
    // count is at most the buffer's size. It tells a byte-order mark at the start.
    std::span<const std::uint8_t> peekAhead(std::size_t count) {
        if (next_ == nullptr) {
            next_ = buffer_.data();
            end_ = next_;
        }
        if (static_cast<std::size_t>(end_ - next_) < count && !exhausted_) {
            const std::size_t held = static_cast<std::size_t>(end_ - next_);
            std::memmove(buffer_.data(), next_, held);
            std::size_t filled = held;
            while (filled < count && filled < buffer_.size()) {
                const std::size_t got =
                    std::min(source_.read(buffer_.data() + filled, buffer_.size() - filled),
                             buffer_.size() - filled);
                if (got == 0) {
                    exhausted_ = true;
                    break;
                }
                filled += got;
            }
            next_ = buffer_.data();
            end_ = next_ + filled;
        }
        return {next_, std::min(count, static_cast<std::size_t>(end_ - next_))};
    }

  private:
    bool refill() {
        // Once the source has said "end", it is not asked again: a read error or a
        // file that grows while it is read must not bring back bytes after the end.
        if (exhausted_) {
            return false;
        }
        const std::size_t got =
            std::min(source_.read(buffer_.data(), buffer_.size()), buffer_.size());
        if (got == 0) {
            exhausted_ = true;
            return false;
        }
        next_ = buffer_.data();
        end_ = next_ + got;
        return true;
    }

    Source& source_;
    std::span<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    bool exhausted_ = false;
};

// Bytes already in memory, handed out in pieces as a file would be.
class MemorySource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t read(std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t count = std::min(capacity, bytes_.size() - offset_);
        if (count > 0) {
            std::memcpy(buffer, bytes_.data() + offset_, count);
            offset_ += count;
        }
        return count;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace sysproof
