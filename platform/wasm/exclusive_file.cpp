// The browser's half of ExclusiveFile: the files are those the page handed over
// (held_files.h), read front to back from memory. Nobody else can write them, so the
// lock the other systems take is not needed.

#include "platform/exclusive_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/wasm/held_files.h"

namespace sysproof::platform {

namespace {

struct OpenFile {
    std::shared_ptr<const std::string> bytes;
    std::size_t next = 0;
};

}  // namespace

ExclusiveFile::~ExclusiveFile() {
    close();
}

bool ExclusiveFile::open(const std::string& path, std::string& reason) {
    close();
    readFailure_.clear();
    std::shared_ptr<const std::string> bytes = heldFile(path);
    if (bytes == nullptr) {
        reason = "no such file";
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(new OpenFile{std::move(bytes), 0});
    return true;
}

std::size_t ExclusiveFile::read(std::uint8_t* buffer, std::size_t capacity) {
    if (handle_ == invalidHandle) {
        return 0;
    }
    OpenFile& file = *reinterpret_cast<OpenFile*>(handle_);
    const std::size_t count = std::min(capacity, file.bytes->size() - file.next);
    std::memcpy(buffer, file.bytes->data() + file.next, count);
    file.next += count;
    return count;
}

void ExclusiveFile::close() {
    if (handle_ != invalidHandle) {
        delete reinterpret_cast<OpenFile*>(handle_);
        handle_ = invalidHandle;
    }
}

}  // namespace sysproof::platform
