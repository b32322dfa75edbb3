#pragma once

// Reads a system file from disk into the store: opens it closed to writers, reads it front
// to back through one buffer, closes it, and tells the listener when it starts and
// ends, also when the file could not be opened.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/buffered_bytes.h"
#include "core/read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "platform/exclusive_file.h"

namespace sysproof {

// Large enough that a file costs few system calls, small enough for any stack.
inline constexpr std::size_t systemFileBufferSize = 64 * 1024;

// The caller has reset the store. A file that cannot be opened leaves it empty and
// fills stats.openFailure; a read error part-way fills stats.readFailure (the store then
// holds the lines before it, which are not the file's).
// Store is a built-in game's SystemStore<P> or a run-time game's GrowingSystemStore.
template <class Store>
ReadStats readSystemFile(const std::string& path, Store& store, ReadListener& listener,
                         ReadMode mode = ReadMode::byLines) {
    listener.readStarted();
    ReadStats stats;
    platform::ExclusiveFile file;
    std::string failure;
    if (file.open(path, failure)) {
        std::array<std::uint8_t, systemFileBufferSize> buffer;
        BufferedBytes<platform::ExclusiveFile> bytes(file, buffer);
        stats = readSystemRecords(bytes, store, listener, mode);
        stats.opened = true;
        stats.readFailure = file.readFailure();
        file.close();
    } else {
        stats.mode = mode;
        stats.openFailure = failure;
    }
    listener.readEnded();
    return stats;
}

}  // namespace sysproof
