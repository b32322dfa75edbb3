// The browser's half of OutputFile: a file the programs write is held in memory
// (held_files.h) for the page to hand to the player. As on disk, it is written whole to
// a temporary file first and takes its name only once every byte is there, so a write
// the browser refuses memory for leaves the file of that name as it was.

#include <functional>
#include <map>
#include <new>
#include <utility>

#include "platform/output_file.h"
#include "platform/wasm/held_files.h"

namespace sysproof::platform {

namespace {

// The temporary files, by name, while they are written.
std::map<std::string, std::string>& temporaryFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// Any value but invalidHandle: the bytes are found by the temporary file's name.
constexpr std::intptr_t openHandle = 1;

FileIdentity heldIdentity(const std::string& path) {
    return FileIdentity{1, static_cast<std::uint64_t>(std::hash<std::string>{}(path)), ""};
}

}  // namespace

std::optional<FileIdentity> existingFileIdentity(const std::string& path) {
    if (heldFile(path) == nullptr) {
        return std::nullopt;
    }
    return heldIdentity(path);
}

// The page's answers go back to it as text, never through a file a program could name.
std::optional<FileIdentity> standardOutputIdentity() {
    return std::nullopt;
}

OutputTarget lookAtOutputTarget(const std::string& path) {
    OutputTarget target;
    target.kind = OutputTarget::Kind::replaced;
    target.path = path;
    target.placed = path;
    target.identity = heldFile(path) != nullptr ? heldIdentity(path) : FileIdentity{0, 0, path};
    return target;
}

bool OutputFile::openTemporary(const OutputTarget& target, std::string& reason) {
    static unsigned long long made = 0;
    temporary_ = target.placed + ".part" + std::to_string(++made);
    try {
        temporaryFiles()[temporary_];
    } catch (const std::bad_alloc&) {
        temporary_.clear();
        reason = "the browser refused the memory for it";
        return false;
    }
    handle_ = openHandle;
    return true;
}

bool OutputFile::openInPlace(const OutputTarget&, std::string& reason) {
    reason = "the page writes only whole files";
    return false;
}

bool OutputFile::writeOut(const char* bytes, std::size_t size, std::string& reason) {
    try {
        temporaryFiles()[temporary_].append(bytes, size);
    } catch (const std::bad_alloc&) {
        reason = "the browser refused the memory for it";
        return false;
    }
    return true;
}

bool OutputFile::closeHandle(std::string&) {
    handle_ = invalidHandle;
    return true;
}

bool OutputFile::renameTemporary(std::string& reason) {
    const auto found = temporaryFiles().find(temporary_);
    if (found == temporaryFiles().end()) {
        reason = "it was not written";
        return false;
    }
    holdFile(placed_, std::move(found->second));
    temporaryFiles().erase(found);
    temporary_.clear();
    return true;
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty()) {
        temporaryFiles().erase(temporary_);
        temporary_.clear();
    }
}

}  // namespace sysproof::platform
