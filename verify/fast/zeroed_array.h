#pragma once

// Blocks for the count tables: calloc rather than a vector, so that pages that no count
// lands in are never touched, and a failure shows as a null pointer instead of an
// exception; or malloc, for a table that the threads counting it zero slice by slice.

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace sysproof::fast {

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

template <class T>
using ZeroedArray = std::unique_ptr<T[], FreeDeleter>;

template <class T>
ZeroedArray<T> allocateZeroed(std::size_t count) {
    return ZeroedArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

template <class T>
ZeroedArray<T> allocateUninitialized(std::size_t count) {
    return ZeroedArray<T>(static_cast<T*>(std::malloc(count * sizeof(T))));
}

}  // namespace sysproof::fast
