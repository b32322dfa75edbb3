/*
 * Keeps whole files as immutable shared strings in one map, built on first use.
 */
#include "platform/wasm/held_files.h"

#include <map>
#include <utility>

namespace sysproof::platform {

namespace {

std::map<std::string, std::shared_ptr<const std::string>>& heldFiles() {
    static std::map<std::string, std::shared_ptr<const std::string>> files;
    return files;
}

}  // namespace

void holdFile(const std::string& name, std::string bytes) {
    // Replacing a name swaps only the pointer, so a reader of the earlier bytes keeps them
    // unchanged.
    heldFiles()[name] = std::make_shared<const std::string>(std::move(bytes));
}

void releaseFile(const std::string& name) {
    heldFiles().erase(name);
}

std::shared_ptr<const std::string> heldFile(const std::string& name) {
    // Here operator[] would insert a null entry for an unknown name.
    const auto found = heldFiles().find(name);
    return found == heldFiles().end() ? nullptr : found->second;
}

}  // namespace sysproof::platform
