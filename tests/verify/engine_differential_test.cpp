// The fast engine against the literal one, field by field, on seeded systems of both
// games, on every way the fast engine can take (start subset by subset, count-table
// walk, the walk after a cut-short start) and on 1, 2, 3 and all threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "core/binomial.h"
#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "tests/support/check_results.h"
#include "tests/support/games.h"
#include "tests/support/line_block.h"
#include "verify/coverage_pass.h"
#include "verify/fast/engine.h"
#include "verify/reference_engine.h"

namespace sysproof {
namespace {

template <class P>
using System = LineBlock<P>;

// pickSize distinct numbers of 1..pool, containing `kept`. Low-biased lines favour
// small numbers, so that the first subsets are well met and a bad subset, if any,
// comes later in the enumeration.
template <class P>
std::vector<std::int32_t> randomLine(std::mt19937_64& random, int pool,
                                     std::vector<std::int32_t> kept = {}, bool lowBiased = false) {
    std::vector<std::int32_t> line = kept;
    while (static_cast<int>(line.size()) < P::pickSize) {
        const std::uint64_t draw = random() % pool;
        const auto n =
            static_cast<std::int32_t>(1 + (lowBiased ? draw * (1 + random() % pool) / pool : draw));
        if (std::find(line.begin(), line.end(), n) == line.end()) {
            line.push_back(n);
        }
    }
    return line;
}

// Lines over 1..pool, one of them holding pool itself; with `repeats`, about a
// quarter of the lines copy an earlier one.
template <class P>
System<P> randomSystem(std::mt19937_64& random, int pool, int lines, bool repeats,
                       bool lowBiased = false) {
    System<P> system;
    system.add(randomLine<P>(random, pool, {pool}));
    while (system.lineCount() < lines) {
        if (repeats && random() % 4 == 0) {
            const std::int32_t* earlier = system.line(random() % system.lineCount());
            system.add(std::vector<std::int32_t>(earlier, earlier + P::pickSize));
        } else {
            system.add(randomLine<P>(random, pool, {}, lowBiased));
        }
    }
    return system;
}

template <class P>
int hitsOf(const std::int32_t* line, const std::int32_t* subset, int j) {
    int hits = 0;
    for (int i = 0; i < P::pickSize; ++i) {
        hits += std::count(subset, subset + j, line[i]) > 0 ? 1 : 0;
    }
    return hits;
}

// Every j-subset of 1..T in lexicographic order, while visit returns true. Returns
// whether it went through all of them.
template <class F>
bool forEachSubset(int highest, int j, F&& visit) {
    std::vector<std::int32_t> subset(j);
    for (int k = 0; k < j; ++k) {
        subset[k] = k + 1;
    }
    while (visit(static_cast<const std::vector<std::int32_t>&>(subset))) {
        int position = j - 1;
        while (position >= 0 && subset[position] >= highest - j + 1 + position) {
            --position;
        }
        if (position < 0) {
            return true;
        }
        ++subset[position];
        for (int k = position + 1; k < j; ++k) {
            subset[k] = subset[k - 1] + 1;
        }
    }
    return false;
}

// Adds lines until every j-subset of 1..pool has a line with prizeFloor of its
// numbers: each subset that has none gets a line holding min(j, pickSize) of them.
template <class P>
System<P> coveringSystem(std::mt19937_64& random, int pool, int j) {
    System<P> system;
    system.add(randomLine<P>(random, pool, {pool}));
    forEachSubset(pool, j, [&](const std::vector<std::int32_t>& subset) {
        for (std::int32_t r = 0; r < system.lineCount(); ++r) {
            if (hitsOf<P>(system.line(r), subset.data(), j) >= P::prizeFloor) {
                return true;
            }
        }
        const int kept = std::min(j, P::pickSize);
        system.add(randomLine<P>(random, pool,
                                 std::vector<std::int32_t>(subset.begin(), subset.begin() + kept)));
        return true;
    });
    return system;
}

template <class P>
PassResults literalPass(const System<P>& system, int j) {
    PassResults results;
    resetPassResults<P>(results);
    runCoveragePass<P>(j, system.view(), system.highest, results,
                       EngineOptions{EngineKind::Reference, 1, nullptr});
    return results;
}

template <class P, int J>
PassResults fastPass(const System<P>& system, int threads, const fast::FastTuning& tuning) {
    PassResults results;
    resetPassResults<P>(results);
    fast::runPass<P, J>(system.view(), system.highest, results, threads, nullptr, tuning);
    return results;
}

// Each way the fast engine can take, and the thread counts it is run on.
struct Way {
    const char* name;
    bool publicEntry;  // through runCoveragePass with its default tuning
    fast::FastTuning tuning;
    std::vector<int> threadCounts;  // 0: every core
};

std::vector<Way> ways() {
    fast::FastTuning walkOnly;
    walkOnly.probeBudget = 0;
    walkOnly.subsetsPerThread = 1;  // every thread really takes part
    fast::FastTuning probeOnly;
    probeOnly.probeBudget = std::int64_t{1} << 40;
    fast::FastTuning shortStarts = walkOnly;
    shortStarts.probeBudget = 64 * 1024;
    shortStarts.soloProbeBudget = 2000;
    shortStarts.wideCounts = true;
    // The probe alone only a moment, then beside the counting and the walk until it
    // ends the pass, whichever thread gets there first.
    fast::FastTuning probeBeside;
    probeBeside.probeBudget = std::int64_t{1} << 40;
    probeBeside.soloProbeBudget = 1000;
    probeBeside.subsetsPerThread = 1;
    const std::vector<int> all = {1, 2, 3, 0};
    return {{"default", true, {}, all},
            {"walk", false, walkOnly, all},
            // The start subset by subset runs on the calling thread whatever the count.
            {"probe", false, probeOnly, {1}},
            {"probe beside the walk", false, probeBeside, all},
            {"32-bit counts, after a short probe beside the counting", false, shortStarts, all}};
}

template <class P, int J>
void expectFastMatchesLiteral(const System<P>& system, const PassResults& literal,
                              const std::string& fixture) {
    for (const Way& way : ways()) {
        for (int threads : way.threadCounts) {
            SCOPED_TRACE(fixture + ", j " + std::to_string(J) + ", " + way.name + ", threads " +
                         std::to_string(threads));
            if (way.publicEntry) {
                PassResults fast;
                resetPassResults<P>(fast);
                runCoveragePass<P>(J, system.view(), system.highest, fast,
                                   EngineOptions{EngineKind::Fast, threads, nullptr});
                testing::expectSameCheck(literal, fast);
            } else {
                testing::expectSameCheck(literal, fastPass<P, J>(system, threads, way.tuning));
            }
        }
    }
}

template <class P, class F>
void forEachPassSize(F&& f) {
    f.template operator()<P::passSizes[0]>();
    f.template operator()<P::passSizes[1]>();
    f.template operator()<P::passSizes[2]>();
}

// The literal engine must be able to run a fixture quickly: at most this many
// line-by-subset examinations, counted up to its bad stop.
constexpr std::int64_t literalBudget = 1000000;

// Whether the literal pass ends within the budget: its own examination, subset by
// subset in its order, until a bad subset, the last subset or the budget.
template <class P, int J>
bool literalFitsBudget(const System<P>& system, std::int64_t budget) {
    PassResults scratch;
    resetPassResults<P>(scratch);
    const std::int64_t limit = budget / system.lineCount();
    std::int64_t examined = 0;
    bool stopped = false;
    const bool all = forEachSubset(system.highest, J, [&](const std::vector<std::int32_t>& subset) {
        if (examined == limit) {
            return false;
        }
        ++examined;
        stopped = reference::examineSubset<P, J>(system.view(), subset.data(), scratch);
        return !stopped;
    });
    return all || stopped;
}

template <class P>
class EngineDifferential : public ::testing::Test {};

using ::sysproof::testing::Games;
TYPED_TEST_SUITE(EngineDifferential, Games);

// Random systems over any T from pickSize to poolSize and 1 to 2,000 lines, a third
// of them with repeated lines, two thirds with lines that favour small numbers. Most stop at a bad
// subset, at every depth of the enumeration; those whose literal pass would be long are left out,
// so the larger T come with the systems that fail early.
TYPED_TEST(EngineDifferential, RandomSystems) {
    using P = TypeParam;
    std::mt19937_64 random(20240101 + P::poolSize);
    int compared = 0;
    for (int seed = 0; seed < 120; ++seed) {
        const int pool = P::pickSize + static_cast<int>(random() % (P::poolSize - P::pickSize + 1));
        // 1 to 2,000 lines, every other system with a count drawn evenly, the others
        // mostly small.
        const std::uint64_t draw = random() % 2000;
        const int lines = 1 + static_cast<int>(seed % 2 == 0 ? draw : draw >> (random() % 11));
        const bool repeats = seed % 3 == 0;
        const System<P> system = randomSystem<P>(random, pool, lines, repeats, seed % 3 != 2);
        forEachPassSize<P>([&]<int J>() {
            if (!literalFitsBudget<P, J>(system, literalBudget)) {
                return;
            }
            const PassResults literal = literalPass<P>(system, J);
            ++compared;
            expectFastMatchesLiteral<P, J>(system, literal,
                                           "random seed " + std::to_string(seed) + ", T " +
                                               std::to_string(system.highest) + ", " +
                                               std::to_string(system.lineCount()) + " lines");
        });
    }
    EXPECT_GT(compared, 200) << "the fixtures no longer exercise the engines";
}

// Systems built so that no subset of the pass is bad: the worst case of the whole
// enumeration decides, across every task, with and without extra repeated lines.
TYPED_TEST(EngineDifferential, SystemsWithoutBadSubsets) {
    using P = TypeParam;
    std::mt19937_64 random(777 + P::poolSize);
    forEachPassSize<P>([&]<int J>() {
        for (int seed = 0; seed < 6; ++seed) {
            const int pool = P::pickSize + 2 + seed;
            System<P> system = coveringSystem<P>(random, pool, J);
            if (seed % 2 == 1) {
                for (std::int32_t r = 0, n = system.lineCount(); r < n; r += 3) {
                    const std::int32_t* line = system.line(r);
                    system.add(std::vector<std::int32_t>(line, line + P::pickSize));
                }
            }
            const PassResults literal = literalPass<P>(system, J);
            ASSERT_EQ(literal.firstBad[1], 0) << "the fixture has a bad subset";
            ASSERT_LE(std::int64_t{literal.testedCount} * system.lineCount(), 4 * literalBudget);
            expectFastMatchesLiteral<P, J>(system, literal,
                                           "covering seed " + std::to_string(seed) + ", T " +
                                               std::to_string(pool) + ", " +
                                               std::to_string(system.lineCount()) + " lines");
        }
    });
}

// Every possible line over 1..T, once, then without the last line and with a few
// doubled: at first all subsets tie and the first one is the worst; then in the first
// pass the last subset, equal to no line, is the only worst, so that any line the
// engine loses track of shows as an earlier worst. These are also the systems with
// the most lines equal to subsets.
TYPED_TEST(EngineDifferential, CompleteDesigns) {
    using P = TypeParam;
    for (int pool = P::pickSize; pool <= P::pickSize + 6; ++pool) {
        System<P> complete;
        forEachSubset(pool, P::pickSize, [&](const std::vector<std::int32_t>& line) {
            complete.add(line);
            return true;
        });
        System<P> uneven;
        for (std::int32_t r = 0; r < complete.lineCount(); ++r) {
            const std::vector<std::int32_t> line(complete.line(r), complete.line(r) + P::pickSize);
            if (r + 1 < complete.lineCount() || r == 0) {
                uneven.add(line);
            }
            if (r % 5 == 1) {
                uneven.add(line);
            }
        }
        for (const System<P>* system : {&complete, &uneven}) {
            forEachPassSize<P>([&]<int J>() {
                const PassResults literal = literalPass<P>(*system, J);
                expectFastMatchesLiteral<P, J>(*system, literal,
                                               "design over 1.." + std::to_string(pool) + ", " +
                                                   std::to_string(system->lineCount()) + " lines");
            });
        }
    }
}

// So many copies of one line that its sets' counts, or the sums of up to six of them
// (10,922 fit 16 bits, 10,923 do not) or of two, reach the limit of 16 bits, and pass
// it: the counts must stay exact whichever width the engine picks.
TYPED_TEST(EngineDifferential, CountsAtTheLimitOf16Bits) {
    using P = TypeParam;
    std::mt19937_64 random(65535);
    for (const std::int32_t copies : {10922, 10923, 32768, 65535, 65536}) {
        System<P> system;
        const std::vector<std::int32_t> line = randomLine<P>(random, P::pickSize + 1);
        while (system.lineCount() < copies) {
            system.add(line);
        }
        system.add(randomLine<P>(random, P::pickSize + 1, {P::pickSize + 1}));
        fast::FastTuning walk;
        walk.probeBudget = 0;
        walk.subsetsPerThread = 1;
        forEachPassSize<P>([&]<int J>() {
            const PassResults literal = literalPass<P>(system, J);
            for (int threads : {1, 0}) {
                SCOPED_TRACE(std::to_string(copies) + " copies of one line, j " +
                             std::to_string(J) + ", threads " + std::to_string(threads));
                testing::expectSameCheck(literal, fastPass<P, J>(system, threads, walk));
            }
        });
    }
}

// Worst cases that tie from slot pickSize down to prizeFloor with a later subset that
// has different lower slots, the later one under the same first two numbers (one
// task of the walk) or under others (another thread's task): the earliest must win,
// and its lower slots come along.
TYPED_TEST(EngineDifferential, TiedWorstKeepsTheEarliest) {
    using P = TypeParam;
    std::mt19937_64 random(4242 + P::poolSize);
    forEachPassSize<P>([&]<int J>() {
        int within = 0;
        int across = 0;
        for (int attempt = 0; attempt < 1000 && (within < 2 || across < 2); ++attempt) {
            const int pool = P::pickSize + 2 + static_cast<int>(random() % 4);
            const System<P> system =
                randomSystem<P>(random, pool, 4 + static_cast<int>(random() % 12), attempt % 2);
            // Every subset's histogram, to find the first worst and its ties.
            std::vector<std::int32_t> firstWorst;
            std::vector<std::int32_t> firstWorstSubset;
            HitHistogram firstWorstHistogram{};
            bool tieWithin = false;
            bool tieAcross = false;
            bool bad = false;
            forEachSubset(system.highest, J, [&](const std::vector<std::int32_t>& subset) {
                HitHistogram histogram{};
                for (std::int32_t r = 0; r < system.lineCount(); ++r) {
                    ++histogram[hitsOf<P>(system.line(r), subset.data(), J)];
                }
                std::vector<std::int32_t> key(histogram.rbegin() + (maxPickSize - P::pickSize),
                                              histogram.rend() - P::prizeFloor);
                bad = bad || std::all_of(key.begin(), key.end(), [](auto v) { return v == 0; });
                if (firstWorst.empty() || key < firstWorst) {
                    firstWorst = key;
                    firstWorstSubset = subset;
                    firstWorstHistogram = histogram;
                    tieWithin = tieAcross = false;
                } else if (key == firstWorst && histogram != firstWorstHistogram) {
                    const bool sameTask =
                        subset[0] == firstWorstSubset[0] && subset[1] == firstWorstSubset[1];
                    (sameTask ? tieWithin : tieAcross) = true;
                }
                return true;
            });
            const bool wanted = (tieWithin && within < 2) || (tieAcross && across < 2);
            if (bad || !wanted) {
                continue;
            }
            within += tieWithin ? 1 : 0;
            across += tieAcross ? 1 : 0;
            const PassResults literal = literalPass<P>(system, J);
            for (int slot = 1; slot <= P::pickSize; ++slot) {
                EXPECT_EQ(literal.worst[slot], firstWorstHistogram[slot]) << "slot " << slot;
            }
            expectFastMatchesLiteral<P, J>(system, literal,
                                           "tie attempt " + std::to_string(attempt));
        }
        EXPECT_GE(within, 2) << "too few ties within a task for j " << J;
        EXPECT_GE(across, 2) << "too few ties across tasks for j " << J;
    });
}

// The worked examples and edge cases of the pass, through runCoveragePass, for both
// engines and every thread count.
struct Example {
    const char* what;
    std::vector<std::vector<std::int32_t>> lines;
    int j;
    std::int32_t tested;
    std::vector<std::int32_t> firstBad;  // empty: no bad subset
    std::vector<std::int32_t> worstTop;  // worst slots pickSize down to prizeFloor
};

template <class P>
void checkExample(const Example& example) {
    System<P> system;
    for (const auto& line : example.lines) {
        system.add(line);
    }
    const std::vector<EngineOptions> engines = {{EngineKind::Reference, 1, nullptr},
                                                {EngineKind::Fast, 1, nullptr},
                                                {EngineKind::Fast, 2, nullptr},
                                                {EngineKind::Fast, 3, nullptr},
                                                {EngineKind::Fast, 0, nullptr}};
    for (const EngineOptions& options : engines) {
        SCOPED_TRACE(std::string(example.what) + ", j " + std::to_string(example.j) +
                     (options.kind == EngineKind::Reference ? ", literal" : ", fast") +
                     ", threads " + std::to_string(options.threads));
        PassResults results;
        resetPassResults<P>(results);
        runCoveragePass<P>(example.j, system.view(), system.highest, results, options);
        EXPECT_EQ(results.testedCount, example.tested);
        if (example.firstBad.empty()) {
            EXPECT_FALSE(results.stoppedAtBadSubset());
            std::vector<std::int32_t> top;
            for (int slot = P::pickSize; slot >= P::prizeFloor; --slot) {
                top.push_back(results.worst[slot]);
            }
            EXPECT_EQ(top, example.worstTop);
        } else {
            EXPECT_EQ(std::vector<std::int32_t>(results.firstBad.begin() + 1,
                                                results.firstBad.begin() + 1 + example.j),
                      example.firstBad);
            for (int slot = 0; slot <= P::pickSize; ++slot) {
                EXPECT_EQ(results.worst[slot], 0) << "slot " << slot;
            }
            for (int slot = P::pickSize + 1; slot <= maxPickSize; ++slot) {
                EXPECT_EQ(results.worst[slot], P::worstSentinel) << "slot " << slot;
            }
        }
    }
}

TEST(EngineExamples, Game7of39) {
    const std::vector<std::int32_t> a{1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::int32_t> b{1, 2, 3, 4, 5, 6, 8};
    const std::vector<std::int32_t> far{9, 10, 11, 12, 13, 14, 15};
    const Example examples[] = {
        {"two near lines", {a, b}, 7, 8, {}, {0, 2, 0, 0}},
        {"two near lines", {a, b}, 6, 28, {}, {0, 0, 2, 0}},
        {"two near lines", {a, b}, 5, 56, {}, {0, 0, 0, 2}},
        {"one line, T = j", {a}, 7, 1, {}, {1, 0, 0, 0}},
        {"one line", {a}, 6, 7, {}, {0, 1, 0, 0}},
        {"one line", {a}, 5, 21, {}, {0, 0, 1, 0}},
        {"the same line twice", {a, a}, 7, 1, {}, {2, 0, 0, 0}},
        {"two far lines", {a, far}, 7, 426, {1, 2, 3, 8, 9, 10, 11}, {}},
        {"two far lines", {a, far}, 6, 165, {1, 2, 3, 8, 9, 10}, {}},
        {"two far lines", {a, far}, 5, 39, {1, 2, 3, 8, 9}, {}},
        // {1,2,3,4,x} meet the line in exactly prizeFloor numbers and are good.
        {"best line at the floor", {{1, 2, 3, 4, 8, 9, 10}}, 5, 7, {1, 2, 3, 5, 6}, {}},
    };
    for (const Example& example : examples) {
        checkExample<Lotto7of39>(example);
    }
}

TEST(EngineExamples, Game6of60) {
    const std::vector<std::int32_t> a{1, 2, 3, 4, 5, 6};
    const std::vector<std::int32_t> far{9, 10, 11, 12, 13, 14};
    const Example examples[] = {
        {"one line, T = j", {a}, 6, 1, {}, {1, 0, 0, 0}},
        {"one line", {a}, 5, 6, {}, {0, 1, 0, 0}},
        {"one line", {a}, 4, 15, {}, {0, 0, 1, 0}},
        {"two far lines", {a, far}, 6, 426, {1, 2, 7, 8, 9, 10}, {}},
        {"two far lines", {a, far}, 5, 165, {1, 2, 7, 8, 9}, {}},
        {"two far lines", {a, far}, 4, 39, {1, 2, 7, 8}, {}},
    };
    for (const Example& example : examples) {
        checkExample<Lotto6of60>(example);
    }
}

// The progress a watcher sees: the whole pass, then what it examined.
TYPED_TEST(EngineDifferential, ProgressEndsAtTheTestedCount) {
    using P = TypeParam;
    std::mt19937_64 random(99);
    const System<P> clean = coveringSystem<P>(random, P::pickSize + 4, P::passSizes[2]);
    const System<P> failing = randomSystem<P>(random, P::poolSize, 30, false);
    for (const System<P>* system : {&clean, &failing}) {
        for (int threads : {1, 0}) {
            PassProgress progress;
            PassResults results;
            resetPassResults<P>(results);
            runCoveragePass<P>(P::passSizes[2], system->view(), system->highest, results,
                               EngineOptions{EngineKind::Fast, threads, &progress});
            EXPECT_EQ(progress.total.load(), binomial(system->highest, P::passSizes[2]));
            EXPECT_EQ(progress.done.load(), results.testedCount);
        }
    }
}

}  // namespace
}  // namespace sysproof
