// Reading speed of the system file reader on a large well-formed 7/39 file, from
// memory (scanner, parser and records alone) and through the real file layer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "core/silent_read_listener.h"
#include "core/system_reader.h"
#include "core/system_store.h"
#include "session/system_file.h"

namespace sysproof {
namespace {

using Game = Lotto7of39;
constexpr std::int32_t benchLines = 2'000'000;

// Random lines of distinct ascending numbers, each with its combination number and
// CR LF: what a large real system looks like.
const std::string& systemText() {
    // The text is built once, on the first call, and then shared by both benchmarks. The framework
    // may call a benchmark function several times while it settles the iteration count, and no
    // such call after the first pays for the generation again.
    static const std::string text = [] {
        // The fixed seed, with a plain modulo instead of a library distribution, gives the same
        // text on every run, so timings stay comparable.
        std::mt19937_64 random(39);
        std::string out;
        // 30 bytes is the longest line: 7 digits of 2000000, seven times a comma and two digits
        // (21), and CR LF (2). The string therefore never reallocates while it grows.
        out.reserve(static_cast<std::size_t>(benchLines) * 30);
        for (std::int32_t r = 1; r <= benchLines; ++r) {
            std::uint64_t chosen = 0;
            // The count moves on only for a number not yet chosen; a repeat is drawn again, so
            // each line ends with exactly pickSize distinct numbers.
            for (int count = 0; count < Game::pickSize;) {
                // Bit n stands for number n, so bits 1 to 39 are used and bit 0 stays clear.
                const std::uint64_t bit = std::uint64_t{1} << (1 + random() % Game::poolSize);
                if ((chosen & bit) == 0) {
                    chosen |= bit;
                    ++count;
                }
            }
            out += std::to_string(r);
            // Walking the bits upwards writes the numbers in ascending order, whatever order they
            // were drawn in.
            for (int n = 1; n <= Game::poolSize; ++n) {
                if (chosen & (std::uint64_t{1} << n)) {
                    out += ',';
                    out += std::to_string(n);
                }
            }
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

// The block must stay declared before the store: members are initialised in declaration order, and
// the store is given the block's address.
struct BenchStore {
    std::vector<std::int32_t> block =
        std::vector<std::int32_t>(static_cast<std::size_t>(benchLines) * Game::pickSize, 0);
    SystemStore<Game> store{block.data(), benchLines};
};

// Called once after the timed loop, so it judges the last read only and adds nothing to the
// timing.
void checkRead(benchmark::State& state, const SystemStore<Game>& store) {
    if (store.lineCount() != benchLines || store.highestNumber() != Game::poolSize) {
        state.SkipWithError("the file did not read back whole");
    }
}

void readFromMemory(benchmark::State& state) {
    const std::string& text = systemText();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    BenchStore target;
    SilentReadListener listener;
    for (auto _ : state) {
        // The reset sits inside the timed loop, so its cost is part of the reported time.
        target.store.reset();
        benchmark::DoNotOptimize(readSystemBytes(bytes, target.store, listener));
    }
    checkRead(state, target.store);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["lines"] = benchLines;
}

std::filesystem::path benchFilePath() {
    return std::filesystem::temp_directory_path() / "sysproof-reader-bench.txt";
}

void readThroughFile(benchmark::State& state) {
    const std::string& text = systemText();
    const std::filesystem::path path = benchFilePath();
    {
        // Binary mode keeps CR LF as generated; text mode on Windows would write CR CR LF. The
        // enclosing braces close the stream, and so flush it, before the first read.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    BenchStore target;
    SilentReadListener listener;
    for (auto _ : state) {
        target.store.reset();
        benchmark::DoNotOptimize(readSystemFile(path.string(), target.store, listener));
    }
    checkRead(state, target.store);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    std::filesystem::remove(path);
}

BENCHMARK(readFromMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(readThroughFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace sysproof

BENCHMARK_MAIN();
