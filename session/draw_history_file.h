#pragma once

// Reads a draw history from disk: opened closed to writers, read front to back through
// one buffer, closed.

#include <array>
#include <cstdint>
#include <string>

#include "core/buffered_bytes.h"
#include "core/draw_history.h"
#include "core/draw_reader.h"
#include "platform/exclusive_file.h"
#include "session/system_file.h"

namespace sysproof {

struct DrawHistoryRead {
    bool opened = false;
    std::string openFailure;  // why the open failed, in plain words
    std::string readFailure;  // why the read stopped before the end, if it did
    DrawReadStats stats;

    // What was read is not the file.
    bool failed() const { return !opened || !readFailure.empty(); }
};

// history is emptied first; a read error part-way leaves the draws before it, which are
// not the file's, and fills readFailure.
inline DrawHistoryRead readDrawHistoryFile(const std::string& path, DrawHistory& history) {
    history.clear();
    DrawHistoryRead read;
    platform::ExclusiveFile file;
    if (!file.open(path, read.openFailure)) {
        return read;
    }
    std::array<std::uint8_t, systemFileBufferSize> buffer;
    BufferedBytes<platform::ExclusiveFile> bytes(file, buffer);
    read.stats = readDrawHistory(bytes, history);
    read.opened = true;
    read.readFailure = file.readFailure();
    file.close();
    return read;
}

}  // namespace sysproof
