#pragma once

// A benchmark workload: one system file of build/bench-systems/ (written by
// scripts/make-bench-systems) read into a store of its own.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/silent_read_listener.h"
#include "core/system_store.h"
#include "session/system_file.h"

namespace sysproof::bench {

// The folder of the workloads: the benchmark's first argument, or build/bench-systems/ of
// the source tree, where scripts/make-bench-systems writes them.
inline std::string benchSystemsFolder(int argc, char** argv) {
    return argc > 1 ? argv[1] : std::string(SYSPROOF_SOURCE_DIR) + "/build/bench-systems";
}

template <class P>
struct Workload {
    std::string name;
    std::vector<std::int32_t> block;
    SystemStore<P> store;

    Workload(std::string file, std::int32_t capacity)
        : name(std::move(file)),
          block(static_cast<std::size_t>(capacity) * P::pickSize),
          store(block.data(), capacity) {}

    // Reads folder/name; says why on stdout and returns false when it cannot.
    bool read(const std::string& folder) {
        SilentReadListener listener;
        const ReadStats stats = readSystemFile(folder + "/" + name, store, listener);
        if (!stats.opened || store.lineCount() == 0) {
            std::printf("%-18s cannot be read (%s); run scripts/make-bench-systems\n", name.c_str(),
                        stats.openFailure.c_str());
            return false;
        }
        return true;
    }
};

}  // namespace sysproof::bench
