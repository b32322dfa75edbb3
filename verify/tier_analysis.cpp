#include "verify/tier_analysis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <exception>
#include <thread>

#include "core/binomial.h"
#include "core/next_subset.h"
#include "verify/pass_threads.h"

namespace sysproof {
namespace {

// A set of the wheel's numbers by rank: up to 128 of them (a pool holds at most 90).
struct RankSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void add(int rank) {
        if (rank < 64) {
            low |= std::uint64_t{1} << rank;
        } else {
            high |= std::uint64_t{1} << (rank - 64);
        }
    }
    int common(const RankSet& other) const {
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
    bool meets(const RankSet& other) const {
        return ((low & other.low) | (high & other.high)) != 0;
    }
};

// The distinct numbers of some slots of every line, ascending, and each number's rank.
struct Ranks {
    std::vector<int> rankOf;  // by number; -1 for a number no line holds
    int count = 0;
};

Ranks ranksOf(const LinesView& lines, int first, int numbers, int pool) {
    Ranks ranks;
    ranks.rankOf.assign(static_cast<std::size_t>(pool) + 1, -1);
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        for (int k = first; k < first + numbers; ++k) {
            ranks.rankOf[static_cast<std::size_t>(line[k])] = 0;
        }
    }
    for (int& rank : ranks.rankOf) {
        if (rank == 0) {
            rank = ranks.count++;
        }
    }
    return ranks;
}

// Every set of `size` ranks below `count`.
void addSetsOfSize(int size, int count, std::vector<RankSet>& sets) {
    if (size > count) {
        return;
    }
    std::array<int, gameShapeMostExtras> pick{};
    for (int k = 0; k < size; ++k) {
        pick[static_cast<std::size_t>(k)] = k;
    }
    do {
        RankSet set;
        for (int k = 0; k < size; ++k) {
            set.add(pick[static_cast<std::size_t>(k)]);
        }
        sets.push_back(set);
    } while (size > 0 && nextSubset(pick.data(), size, count));
}

// One enumeration's reading of the lines and of the tiers, shared by every thread.
struct Walk {
    int pick = 0;
    int extras = 0;
    bool samePool = false;
    int tierCount = 0;
    int v = 0;
    std::vector<RankSet> mainSets;   // per line
    std::vector<RankSet> extraSets;  // per line: its extras, or its numbers again
    TierTable table;
    std::vector<std::vector<RankSet>> ts;  // per j: every T of j of the wheel's extras
    std::vector<std::int64_t> disjointT;   // per (i, j): T of j outside an S of i

    // The tier a line with h main and e extra hits wins, or tierCount for none: the
    // smaller, the better.
    int place(int h, int e) const {
        const int tier = table.tierOf(h, e);
        return tier == TierTable::noTier ? tierCount : tier;
    }

    // Where pairs of (i, j) with best tier t are counted.
    std::size_t slot(int i, int j, int t) const {
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(extras + 1) +
                static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(tierCount + 1) +
               static_cast<std::size_t>(t);
    }
};

// A task: every S of `size` ranks that starts with the `fixed` ranks of prefix.
struct Task {
    int size = 0;
    int fixed = 0;
    std::array<int, 2> prefix{};
};

std::vector<Task> tasksOf(int pick, int v) {
    std::vector<Task> tasks;
    for (int size = 0; size <= std::min(pick, v); ++size) {
        if (size == 0) {
            tasks.push_back(Task{0, 0, {}});
            continue;
        }
        for (int a = 0; a < v; ++a) {
            if (size == 1) {
                tasks.push_back(Task{1, 1, {a, 0}});
                continue;
            }
            for (int b = a + 1; b < v; ++b) {
                tasks.push_back(Task{size, 2, {a, b}});
            }
        }
    }
    return tasks;
}

// The scratch one thread works in, made before its first task: nothing is allocated per
// set of drawn numbers.
struct Scratch {
    std::vector<std::int8_t> hits;        // per line: |line ∩ S|
    std::vector<std::int32_t> improving;  // lines an extra on them would make win more
    std::vector<std::int64_t> counts;     // per slot of Walk::slot
};

// One S: its best tier without extras, then each T that some line's extras improve on.
void countSet(const Walk& walk, const RankSet& s, int i, Scratch& scratch) {
    const auto lines = static_cast<std::int32_t>(walk.mainSets.size());
    const int none = walk.tierCount;
    int baseline = none;
    for (std::int32_t r = 0; r < lines; ++r) {
        const int h = walk.mainSets[static_cast<std::size_t>(r)].common(s);
        scratch.hits[static_cast<std::size_t>(r)] = static_cast<std::int8_t>(h);
        baseline = std::min(baseline, walk.place(h, 0));
    }
    // More extras never rank a line lower (the tiers are read so): only a line that some
    // extras lift above the baseline can change a T's best tier.
    scratch.improving.clear();
    if (baseline > 0) {
        for (std::int32_t r = 0; r < lines; ++r) {
            const int h = scratch.hits[static_cast<std::size_t>(r)];
            // A bonus from the main pool can only fall on the line's numbers outside S.
            const int most = walk.samePool ? std::min(walk.extras, walk.pick - h) : walk.extras;
            if (walk.place(h, most) < baseline) {
                scratch.improving.push_back(r);
            }
        }
    }
    for (int j = 0; j <= walk.extras; ++j) {
        if (scratch.improving.empty() || j == 0) {
            scratch.counts[walk.slot(i, j, baseline)] +=
                walk.disjointT[static_cast<std::size_t>(i * (walk.extras + 1) + j)];
            continue;
        }
        for (const RankSet& t : walk.ts[static_cast<std::size_t>(j)]) {
            if (walk.samePool && t.meets(s)) {
                continue;
            }
            int best = baseline;
            for (const std::int32_t r : scratch.improving) {
                const int e = walk.extraSets[static_cast<std::size_t>(r)].common(t);
                best = std::min(best, walk.place(scratch.hits[static_cast<std::size_t>(r)], e));
            }
            ++scratch.counts[walk.slot(i, j, best)];
        }
    }
}

void runTask(const Walk& walk, const Task& task, Scratch& scratch) {
    const int size = task.size;
    std::array<int, gameShapeMostPicks> pick{};
    for (int k = 0; k < task.fixed; ++k) {
        pick[static_cast<std::size_t>(k)] = task.prefix[static_cast<std::size_t>(k)];
    }
    const int free = size - task.fixed;
    const int start =
        task.fixed > 0 ? task.prefix[static_cast<std::size_t>(task.fixed - 1)] + 1 : 0;
    if (start + free > walk.v) {
        return;
    }
    // The free ranks as positions of start..v-1.
    std::array<int, gameShapeMostPicks> rest{};
    for (int k = 0; k < free; ++k) {
        rest[static_cast<std::size_t>(k)] = k;
    }
    do {
        RankSet s;
        for (int k = 0; k < task.fixed; ++k) {
            s.add(pick[static_cast<std::size_t>(k)]);
        }
        for (int k = 0; k < free; ++k) {
            s.add(start + rest[static_cast<std::size_t>(k)]);
        }
        countSet(walk, s, size, scratch);
    } while (free > 0 && nextSubset(rest.data(), free, walk.v - start));
}

// The numbers of each rank, ascending.
std::vector<std::int32_t> numbersOf(const Ranks& ranks) {
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(ranks.count));
    for (std::size_t n = 0; n < ranks.rankOf.size(); ++n) {
        if (ranks.rankOf[n] >= 0) {
            numbers[static_cast<std::size_t>(ranks.rankOf[n])] = static_cast<std::int32_t>(n);
        }
    }
    return numbers;
}

// Calls visit(ranks, size) for every set of `size` ranks below `count` in lexicographic
// order, the empty set once, until visit returns false.
template <class Visit>
void forEachRankSet(int size, int count, Visit&& visit) {
    if (size > count) {
        return;
    }
    std::array<int, gameShapeMostPicks> pick{};
    for (int k = 0; k < size; ++k) {
        pick[static_cast<std::size_t>(k)] = k;
    }
    do {
        if (!visit(pick.data())) {
            return;
        }
    } while (size > 0 && nextSubset(pick.data(), size, count));
}

}  // namespace

std::vector<TierDrawnSet> tierClaimBreakers(const GameShape& shape,
                                            std::span<const PrizeTier> tiers,
                                            const LinesView& lines, int mainDrawn, int extrasDrawn,
                                            int tier, std::size_t limit) {
    std::vector<TierDrawnSet> breakers;
    const int K = shape.pickSize;
    const int B = shape.extraCount;
    const bool samePool = !shape.hasSecondPool();
    if (limit == 0 || lines.count == 0 || mainDrawn < 0 || mainDrawn > K || extrasDrawn < 0 ||
        extrasDrawn > B) {
        return breakers;
    }
    const Ranks main = ranksOf(lines, 0, K, shape.poolSize);
    const Ranks extra = samePool ? main : ranksOf(lines, K, B, shape.secondPool);
    // Sets no draw holds break nothing: a wheel of the whole pool leaves no bonus outside it.
    const std::int64_t extrasLeft =
        samePool ? binomial(shape.poolSize - K - main.count + mainDrawn, B - extrasDrawn)
                 : binomial(shape.secondPool - extra.count, B - extrasDrawn);
    if (binomial(shape.poolSize - main.count, K - mainDrawn) * extrasLeft == 0) {
        return breakers;
    }
    const TierTable table(tiers);
    const int none = static_cast<int>(tiers.size());
    const auto place = [&](int h, int e) {
        const int t = table.tierOf(h, e);
        return t == TierTable::noTier ? none : t;
    };
    const std::vector<std::int32_t> mainNumbers = numbersOf(main);
    const std::vector<std::int32_t> extraNumbers = numbersOf(extra);
    std::vector<RankSet> mainSets;
    std::vector<RankSet> extraSets;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        RankSet numbers;
        for (int k = 0; k < K; ++k) {
            numbers.add(main.rankOf[static_cast<std::size_t>(line[k])]);
        }
        RankSet extras = numbers;
        if (!samePool) {
            extras = RankSet{};
            for (int k = K; k < K + B; ++k) {
                extras.add(extra.rankOf[static_cast<std::size_t>(line[k])]);
            }
        }
        mainSets.push_back(numbers);
        extraSets.push_back(extras);
    }
    std::vector<int> hits(static_cast<std::size_t>(lines.count));
    forEachRankSet(mainDrawn, main.count, [&](const int* sRanks) {
        RankSet s;
        for (int k = 0; k < mainDrawn; ++k) {
            s.add(sRanks[k]);
        }
        for (std::size_t r = 0; r < mainSets.size(); ++r) {
            hits[r] = mainSets[r].common(s);
        }
        forEachRankSet(extrasDrawn, extra.count, [&](const int* tRanks) {
            RankSet t;
            for (int k = 0; k < extrasDrawn; ++k) {
                t.add(tRanks[k]);
            }
            if (samePool && t.meets(s)) {
                return true;  // a bonus is never one of the main numbers drawn
            }
            int best = none;
            for (std::size_t r = 0; r < mainSets.size() && best > tier; ++r) {
                best = std::min(best, place(hits[r], extraSets[r].common(t)));
            }
            if (best > tier) {
                TierDrawnSet set;
                for (int k = 0; k < mainDrawn; ++k) {
                    set.main.push_back(mainNumbers[static_cast<std::size_t>(sRanks[k])]);
                }
                for (int k = 0; k < extrasDrawn; ++k) {
                    set.extras.push_back(extraNumbers[static_cast<std::size_t>(tRanks[k])]);
                }
                breakers.push_back(std::move(set));
            }
            return breakers.size() < limit;
        });
        return breakers.size() < limit;
    });
    return breakers;
}

TierAnalysis analyzeTiers(const GameShape& shape, std::span<const PrizeTier> tiers,
                          const LinesView& lines, int threads) {
    const int K = shape.pickSize;
    const int B = shape.extraCount;
    const bool samePool = !shape.hasSecondPool();
    Walk walk;
    walk.pick = K;
    walk.extras = B;
    walk.samePool = samePool;
    walk.tierCount = static_cast<int>(tiers.size());
    walk.table = TierTable(tiers);

    const Ranks main = ranksOf(lines, 0, K, shape.poolSize);
    const Ranks extra = samePool ? Ranks{} : ranksOf(lines, K, B, shape.secondPool);
    const int v = main.count;
    const int u = samePool ? v : extra.count;
    walk.v = v;
    for (std::int32_t r = 0; r < lines.count; ++r) {
        const std::int32_t* line = lines.line(r);
        RankSet numbers;
        for (int k = 0; k < K; ++k) {
            numbers.add(main.rankOf[static_cast<std::size_t>(line[k])]);
        }
        walk.mainSets.push_back(numbers);
        RankSet extras = numbers;
        if (!samePool) {
            extras = RankSet{};
            for (int k = K; k < K + B; ++k) {
                extras.add(extra.rankOf[static_cast<std::size_t>(line[k])]);
            }
        }
        walk.extraSets.push_back(extras);
    }
    walk.ts.resize(static_cast<std::size_t>(B) + 1);
    for (int j = 0; j <= B; ++j) {
        addSetsOfSize(j, u, walk.ts[static_cast<std::size_t>(j)]);
    }
    walk.disjointT.assign(static_cast<std::size_t>((K + 1) * (B + 1)), 0);
    for (int i = 0; i <= K; ++i) {
        for (int j = 0; j <= B; ++j) {
            walk.disjointT[static_cast<std::size_t>(i * (B + 1) + j)] =
                samePool ? binomial(v - i, j) : binomial(u, j);
        }
    }

    const std::vector<Task> tasks = lines.count > 0 ? tasksOf(K, v) : std::vector<Task>{};
    const std::size_t slots = walk.slot(K, B, walk.tierCount) + 1;
    const int workers =
        std::max(1, std::min(resolveThreadCount(threads), static_cast<int>(tasks.size() / 8 + 1)));
    std::vector<Scratch> scratch(static_cast<std::size_t>(workers));
    for (Scratch& own : scratch) {
        own.hits.assign(static_cast<std::size_t>(lines.count), 0);
        own.improving.reserve(static_cast<std::size_t>(lines.count));
        own.counts.assign(slots, 0);
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&](int w) {
        Scratch& own = scratch[static_cast<std::size_t>(w)];
        for (std::size_t t = next.fetch_add(1); t < tasks.size(); t = next.fetch_add(1)) {
            runTask(walk, tasks[t], own);
        }
    };
    std::vector<std::thread> others;
    for (int w = 1; w < workers; ++w) {
        try {
            others.emplace_back(work, w);
        } catch (const std::exception&) {
            break;  // no thread: the ones running share the work out
        }
    }
    work(0);
    for (std::thread& thread : others) {
        thread.join();
    }

    TierAnalysis analysis;
    analysis.wheelNumbers = v;
    analysis.wheelExtras = samePool ? 0 : u;
    const std::uint64_t mainDraws = static_cast<std::uint64_t>(binomial(shape.poolSize, K));
    analysis.draws = mainDraws * static_cast<std::uint64_t>(binomial(shape.extraPool(), B));
    analysis.tierDraws.assign(tiers.size(), 0);
    for (int i = K; i >= 0; --i) {
        for (int j = B; j >= 0; --j) {
            TierCell cell;
            cell.mainDrawn = i;
            cell.extrasDrawn = j;
            cell.sets = binomial(v, i) * walk.disjointT[static_cast<std::size_t>(i * (B + 1) + j)];
            if (cell.sets == 0) {
                continue;
            }
            const std::int64_t extrasLeft = samePool ? binomial(shape.poolSize - K - v + i, B - j)
                                                     : binomial(shape.secondPool - u, B - j);
            cell.drawsPerSet =
                static_cast<std::uint64_t>(binomial(shape.poolSize - v, K - i) * extrasLeft);
            cell.best.assign(tiers.size() + 1, 0);
            if (lines.count == 0) {
                cell.best.back() = cell.sets;
            }
            for (int t = 0; t <= walk.tierCount; ++t) {
                for (const Scratch& own : scratch) {
                    cell.best[static_cast<std::size_t>(t)] += own.counts[walk.slot(i, j, t)];
                }
            }
            for (std::size_t t = 0; t < tiers.size(); ++t) {
                const std::uint64_t draws =
                    static_cast<std::uint64_t>(cell.best[t]) * cell.drawsPerSet;
                analysis.tierDraws[t] += draws;
                analysis.prizeDraws += draws;
            }
            analysis.cells.push_back(std::move(cell));
        }
    }
    return analysis;
}

}  // namespace sysproof
