// The exact odds of every prize tier of a wheel over every draw of a game with a second
// pool, each figure beside its goal:
//  - 5 of 50 + 2 of 12, 60 random lines over 20 main numbers and 4 extras: within 1 s on
//    every core;
//  - 5 of 69 + 1 of 26, 100 random lines over 30 main numbers and 5 extras: within 2 s;
//  - the peak memory of the process after both: within 512 MB.
// One thread beside every core, the best of three runs, in seconds.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/game_presets.h"
#include "core/game_shape.h"
#include "platform/processor_count.h"
#include "verify/pass_threads.h"
#include "verify/tier_analysis.h"

namespace sysproof {
namespace {

using Clock = std::chrono::steady_clock;

// `count` of the numbers `from`, ascending, appended to block.
void addSorted(std::vector<std::int32_t>& block, std::vector<std::int32_t> from, int count,
               std::mt19937& random) {
    std::shuffle(from.begin(), from.end(), random);
    from.resize(static_cast<std::size_t>(count));
    std::sort(from.begin(), from.end());
    block.insert(block.end(), from.begin(), from.end());
}

// Lines over `numbers` main numbers and `extras` extras spread over their pools.
std::vector<std::int32_t> randomWheel(const GameShape& shape, int lines, int numbers, int extras,
                                      std::mt19937& random) {
    std::vector<std::int32_t> pool(static_cast<std::size_t>(shape.poolSize));
    std::vector<std::int32_t> second(static_cast<std::size_t>(shape.secondPool));
    for (int n = 0; n < shape.poolSize; ++n) {
        pool[static_cast<std::size_t>(n)] = n + 1;
    }
    for (int n = 0; n < shape.secondPool; ++n) {
        second[static_cast<std::size_t>(n)] = n + 1;
    }
    std::shuffle(pool.begin(), pool.end(), random);
    std::shuffle(second.begin(), second.end(), random);
    pool.resize(static_cast<std::size_t>(numbers));
    second.resize(static_cast<std::size_t>(extras));
    std::vector<std::int32_t> block;
    for (int r = 0; r < lines; ++r) {
        addSorted(block, pool, shape.pickSize, random);
        addSorted(block, second, shape.extraCount, random);
    }
    return block;
}

double bestOf(int runs, const GameShape& shape, const GamePreset& preset,
              const std::vector<std::int32_t>& block, int threads) {
    const LinesView lines{block.data(),
                          static_cast<std::int32_t>(block.size()) / shape.lineNumbers(),
                          shape.lineNumbers()};
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const TierAnalysis analysis = analyzeTiers(shape, preset.tiers, lines, threads);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        if (analysis.draws == 0) {
            std::printf("no draws?\n");
        }
    }
    return best;
}

void benchGame(const std::string& game, int lines, int numbers, int extras, double goal) {
    const GameShape shape = std::get<GameShape>(parseGameShape(game));
    const GamePreset* preset = findGamePreset(shape);
    if (preset == nullptr) {
        std::printf("%s: no preset\n", game.c_str());
        return;
    }
    std::mt19937 random(static_cast<unsigned>(lines * 1000 + numbers));
    const auto block = randomWheel(shape, lines, numbers, extras, random);
    const double one = bestOf(3, shape, *preset, block, 1);
    const double all = bestOf(3, shape, *preset, block, 0);
    std::printf(
        "%s, %d lines over %d numbers and %d extras: %.3f s on %d threads (goal %.0f s, "
        "%s), %.3f s on 1\n",
        game.c_str(), lines, numbers, extras, all, everyCoreCount(), goal,
        all <= goal ? "met" : "MISSED", one);
}

}  // namespace
}  // namespace sysproof

int main() {
    using namespace sysproof;
    setEveryCoreCount(platform::usableProcessorCount());
    std::printf("the prize tiers over every draw; the best of three runs\n");
    benchGame("5/50+2/12", 60, 20, 4, 1.0);
    benchGame("5/69+1/26", 100, 30, 5, 2.0);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("peak memory of this process: %.0f MB (goal 512 MB, %s)\n", megabytes,
                megabytes <= 512.0 ? "met" : "MISSED");
    return 0;
}
