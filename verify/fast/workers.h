#pragma once

// Worker threads for one pass: the calling thread works too and waits for the others.

#include <exception>
#include <thread>
#include <vector>

namespace sysproof::fast {

// Runs work(w) for w = 0..count-1, w = 0 on the calling thread, and returns when all
// have returned. The work pulls its tasks from a shared counter, so a thread that the
// system refuses to start only makes the pass slower. What a work throws (its memory
// refused, say) is thrown again on the calling thread once every thread has ended: on a
// thread of its own it would end the program.
template <class Work>
void runOnWorkers(int count, Work& work) {
    const std::size_t others = static_cast<std::size_t>(count > 1 ? count - 1 : 0);
    std::vector<std::exception_ptr> failures(others + 1);
    std::vector<std::thread> threads;
    threads.reserve(others);
    for (int w = 1; w < count; ++w) {
        try {
            threads.emplace_back([&work, &failures, w] {
                try {
                    work(w);
                } catch (...) {
                    failures[static_cast<std::size_t>(w)] = std::current_exception();
                }
            });
        } catch (const std::exception&) {
            // No thread (system_error) or no memory for its start (bad_alloc): the
            // threads already running and this one share the work out.
            break;
        }
    }
    try {
        work(0);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace sysproof::fast
