#pragma once

// What must hold of a store after any read, whatever the file held.

#include <cstdint>
#include <span>

#include "core/system_store.h"
#include "fuzz/fuzz_check.h"

namespace sysproof::fuzz {

// block is the whole block the store was given, zero-filled before the read.
template <class P>
void checkStoreProperties(const SystemStore<P>& store, std::span<const std::int32_t> block) {
    FUZZ_CHECK(store.lineCount() >= 0);
    FUZZ_CHECK(store.lineCount() <= store.capacity());
    FUZZ_CHECK((store.highestNumber() == 0) == (store.lineCount() == 0));
    FUZZ_CHECK(store.highestNumber() >= 0 && store.highestNumber() <= P::poolSize);
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        const std::int32_t* line = store.line(r);
        FUZZ_CHECK(line[0] >= 1);
        for (int i = 1; i < P::pickSize; ++i) {
            FUZZ_CHECK(line[i] > line[i - 1]);
        }
        FUZZ_CHECK(line[P::pickSize - 1] <= P::poolSize);
        FUZZ_CHECK(line[P::pickSize - 1] <= store.highestNumber());
    }
    // Nothing may land in the block past the last stored line either.
    const std::size_t used = static_cast<std::size_t>(store.lineCount()) * P::pickSize;
    for (std::size_t i = used; i < block.size(); ++i) {
        FUZZ_CHECK(block[i] == 0);
    }
}

}  // namespace sysproof::fuzz
