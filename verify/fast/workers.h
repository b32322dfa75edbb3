#pragma once

// Worker threads for one pass: the calling thread works too and waits for the others.

#include <exception>
#include <thread>
#include <vector>

namespace sysproof::fast {

// Runs work(w) for w = 0..count-1, w = 0 on the calling thread, and returns when all
// have returned. The work pulls its tasks from a shared counter, so a thread that the
// system refuses to start only makes the pass slower.
template <class Work>
void runOnWorkers(int count, Work& work) {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(count > 1 ? count - 1 : 0));
    for (int w = 1; w < count; ++w) {
        try {
            threads.emplace_back([&work, w] { work(w); });
        } catch (const std::exception&) {
            // No thread (system_error) or no memory for its start (bad_alloc): the
            // threads already running and this one share the work out.
            break;
        }
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace sysproof::fast
