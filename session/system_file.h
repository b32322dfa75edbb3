#pragma once

// Reads a system file from disk into the store: opens it closed to writers, reads it front
// to back through one buffer, closes it, and tells the listener when it starts and
// ends, also when the file could not be opened.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/buffered_bytes.h"
#include "core/read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "platform/exclusive_file.h"

namespace sysproof {

// Large enough that a file costs few system calls, small enough for any stack.
inline constexpr std::size_t systemFileBufferSize = 64 * 1024;

using ReadDeadline = std::optional<std::chrono::steady_clock::time_point>;

// The file's bytes, ended early once the deadline has passed. The clock is looked at
// only when the reader asks for the next buffer (thousands of lines), never per byte;
// the first buffer and the end of the file are never taken for a cut, so a file of one
// buffer is always read whole.
class DeadlineFile {
  public:
    DeadlineFile(platform::ExclusiveFile& file, ReadDeadline deadline)
        : file_(file), deadline_(deadline) {}

    std::size_t read(std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t got = file_.read(buffer, capacity);
        if (got > 0 && deadline_ && !first_ && std::chrono::steady_clock::now() >= *deadline_) {
            outOfTime_ = true;
            return 0;
        }
        first_ = false;
        return got;
    }
    bool outOfTime() const { return outOfTime_; }

  private:
    platform::ExclusiveFile& file_;
    ReadDeadline deadline_;
    bool first_ = true;
    bool outOfTime_ = false;
};

// The caller has reset the store. A file that cannot be opened leaves it empty and
// fills stats.openFailure; a read error part-way fills stats.readFailure (the store then
// holds the lines before it, which are not the file's), and so does a deadline that
// passes before the end (stats.outOfTime).
// Store is a built-in game's SystemStore<P> or a run-time game's GrowingSystemStore.
template <class Store>
ReadStats readSystemFile(const std::string& path, Store& store, ReadListener& listener,
                         ReadMode mode = ReadMode::byLines, ReadDeadline deadline = {}) {
    listener.readStarted();
    ReadStats stats;
    platform::ExclusiveFile file;
    std::string failure;
    if (file.open(path, failure)) {
        std::array<std::uint8_t, systemFileBufferSize> buffer;
        DeadlineFile timed(file, deadline);
        BufferedBytes<DeadlineFile> bytes(timed, buffer);
        stats = readSystemRecords(bytes, store, listener, mode);
        stats.opened = true;
        stats.readFailure = file.readFailure();
        if (timed.outOfTime() && stats.readFailure.empty()) {
            stats.outOfTime = true;
            stats.readFailure = "the time given ran out before its end";
        }
        file.close();
    } else {
        stats.mode = mode;
        stats.openFailure = failure;
    }
    listener.readEnded();
    return stats;
}

}  // namespace sysproof
