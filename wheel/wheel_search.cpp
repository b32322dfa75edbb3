#include "wheel/wheel_search.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "verify/pass_threads.h"
#include "wheel/group_construction.h"
#include "wheel/guarantee_check.h"
#include "wheel/lower_bound.h"
#include "wheel/orbit_search.h"
#include "wheel/search_chain.h"

namespace sysproof::wheel {

namespace {

// All chains' counts together may take this much; beyond it fewer chains run. The walks
// of the draws are bound by memory, not by the cores: more chains over counts this large
// only slow each other down.
constexpr std::int64_t chainsMemoryLimit = std::int64_t{256} << 20;

// Beyond this many draws a change of the wheel walks too many of them for a local
// search to get far: a wheel built of groups is taken as it is.
constexpr std::int64_t localSearchDraws = std::int64_t{1} << 22;

// Moves a chain may spend on a symmetric wheel before it goes on from the greedy one.
constexpr std::int64_t orbitStepsPerChain = 4000000;

// The line's numbers that are among the shape's, as indices, ascending.
Line lineOf(const WheelShape& shape, const std::int32_t* numbers) {
    Line line;
    for (int i = 0; i < shape.lineSize; ++i) {
        const auto at = std::lower_bound(shape.numbers.begin(), shape.numbers.end(), numbers[i]);
        if (at != shape.numbers.end() && *at == numbers[i]) {
            line.at[line.size++] = static_cast<std::uint8_t>(at - shape.numbers.begin());
        }
    }
    line.size = sortDistinct(line.at.data(), line.size);
    return line;
}

void appendNumbers(const WheelShape& shape, const Line& line, std::vector<std::int32_t>& out) {
    for (int i = 0; i < line.size; ++i) {
        out.push_back(shape.numbers[line.at[i]]);
    }
}

std::uint64_t chainSeed(std::uint64_t seed, int index) {
    return seed * 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(index) * 0xd1b54a32d192ed03ULL;
}

std::string mebibytes(std::int64_t bytes) {
    return std::to_string((bytes + (std::int64_t{1} << 20) - 1) >> 20) + " MiB";
}

// The chains on their threads: the first on this one unless it reports progress. A
// thread the system refuses to start gives the search up (its chain's seed would be
// missing, and with it the wheel that seed gives).
void runChains(const SearchSettings& settings, std::vector<ChainInput>& inputs,
               std::vector<ChainOutcome>& outcomes, std::deque<ChainStatus>& statuses,
               ChainsShared& shared) {
    const int chains = static_cast<int>(inputs.size());
    std::vector<std::thread> threads;
    const auto start = [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        threads.emplace_back(
            [&, at] { outcomes[at] = runChain(inputs[at], shared, statuses[at]); });
    };
    bool started = true;
    try {
        threads.reserve(static_cast<std::size_t>(chains));
        for (int i = 1; i < chains; ++i) {
            start(i);
        }
        if (settings.progress) {
            start(0);
        }
    } catch (const std::exception&) {  // system_error, or bad_alloc for its start
        shared.givenUp.store(true);
        started = false;
    }
    if (started && settings.progress) {
        const auto allDone = [&] {
            return std::all_of(statuses.begin(), statuses.end(),
                               [](const ChainStatus& s) { return s.done.load(); });
        };
        for (bool last = false; !last;) {
            last = allDone();
            WheelProgress progress;
            progress.lines = statuses[0].lines.load();
            progress.holes = statuses[0].holes.load();
            for (const ChainStatus& status : statuses) {
                const std::int64_t best = status.bestLines.load();
                if (best > 0 && (progress.bestLines == 0 || best < progress.bestLines)) {
                    progress.bestLines = best;
                }
            }
            settings.progress(progress);
            if (!last) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    } else if (started) {
        outcomes[0] = runChain(inputs[0], shared, statuses[0]);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (!started) {
        throw MemoryRefused(std::to_string(chains) + " threads of the search");
    }
}

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The request as every chain takes it, before its seed and its place.
ChainInput chainInputOf(WheelTask task, const WheelShape& shape,
                        const std::vector<std::int32_t>& given, const SearchSettings& settings,
                        std::int64_t floor) {
    ChainInput input;
    input.shape = CountsShape{static_cast<int>(shape.numbers.size()), shape.lineSize,
                              shape.guarantee.hits, shape.guarantee.drawn};
    input.task = task;
    if (task != WheelTask::build) {
        for (std::size_t at = 0; at + static_cast<std::size_t>(shape.lineSize) <= given.size();
             at += static_cast<std::size_t>(shape.lineSize)) {
            input.given.push_back(lineOf(shape, given.data() + at));
        }
    }
    input.floor = floor;
    input.moveLimit = settings.movesPerChain;
    input.workLimit = settings.workPerChain > 0
                          ? settings.workPerChain
                          : std::max<std::int64_t>(
                                1, static_cast<std::int64_t>(settings.seconds * workPerSecond));
    input.acceptance = settings.acceptance;
    input.firstWheelStopsOnClock = settings.firstWheelStopsOnClock;
    return input;
}

// Build, or fill over many draws, of T if M (T < M) from groups covered T if T. True when
// that is the whole search: the given lines hold already, or over many draws the wheel of
// groups is taken as it is. Otherwise a build starts its chains from the groups' wheel.
bool searchedByGroups(WheelTask task, const WheelShape& shape,
                      const std::vector<std::int32_t>& given, const SearchSettings& settings,
                      std::chrono::steady_clock::time_point started, ChainInput& input,
                      WheelSearchResult& result) {
    const bool manyDraws =
        choose(static_cast<int>(shape.numbers.size()), shape.guarantee.drawn) > localSearchDraws;
    if (shape.guarantee.hits >= shape.guarantee.drawn ||
        !(task == WheelTask::build || (task == WheelTask::fill && manyDraws))) {
        return false;
    }
    if (task == WheelTask::fill) {
        // The given lines may hold already; the time of that check comes off the groups'
        // (their work stays what the seconds allow, so that a seed repeats).
        result.lines = given;
        result.holes = checkGuarantee(shape, given, 0).holes;
        if (result.holes == 0) {
            return true;
        }
    }
    SearchSettings share = settings;
    share.workPerChain = manyDraws ? input.workLimit : input.workLimit * 3 / 10;
    share.seconds = manyDraws ? std::max(0.0, settings.seconds - secondsSince(started))
                              : settings.seconds * 0.3;
    const GroupWheel groups = buildByGroups(shape, share);
    result.candidatesScored = groups.scored;
    result.timeRanOut = groups.timeRanOut;
    if (groups.lineCount > 0 && manyDraws) {
        // Fill: the given lines, then of the wheel of groups the lines they do not make
        // spare: never more than a build adds. Every T-set inside a group lies in a line,
        // and any M numbers drawn hold T of one group: no hole is left (the writer judges
        // it again).
        const std::vector<std::int32_t> added =
            task == WheelTask::fill ? linesNeededBeside(shape, groups, given) : groups.lines;
        result.lines.insert(result.lines.end(), added.begin(), added.end());
        result.holes = 0;
        return true;
    }
    if (task == WheelTask::build) {
        for (std::size_t at = 0; at < groups.lines.size();
             at += static_cast<std::size_t>(shape.lineSize)) {
            input.start.push_back(lineOf(shape, groups.lines.data() + at));
        }
    }
    return false;
}

// Chains as asked for, as many as the memory of their counts allows (`spare`: the counts
// beside theirs).
int chainCount(const SearchSettings& settings, std::int64_t perChain, std::int64_t spare) {
    const int asked = settings.threads > 0 ? settings.threads : everyCoreCount();
    return static_cast<int>(std::max<std::int64_t>(
        1, std::min<std::int64_t>(asked, chainsMemoryLimit / perChain - spare)));
}

// Trim: the counts of the given wheel, one pass over the draws for all chains. False when
// the work or the time ran out first: the wheel then goes back as it came, and says so.
bool countGivenWheel(const ChainInput& input, const ChainsShared& shared, std::int64_t perChain,
                     std::optional<CoverageCounts>& counts, WheelSearchResult& result) {
    try {
        counts.emplace(input.shape);
    } catch (const std::bad_alloc&) {
        throw MemoryRefused("the counts of the file's " + std::to_string(input.given.size()) +
                            " lines (" + mebibytes(perChain) + ")");
    }
    bool byTime = false;
    const bool built = counts->assign(input.given, [&] {
        if (counts->walked() / drawsPerWorkUnit >= input.workLimit) {
            return true;
        }
        byTime = std::chrono::steady_clock::now() >= shared.deadline;
        return byTime;
    });
    result.countsBytes = counts->bytes();
    if (!built) {
        result.lineCount = static_cast<std::int64_t>(input.given.size());
        result.holes = -1;
        result.countsUnbuilt = true;
        result.timeRanOut = byTime;
    }
    return built;
}

// Each chain's seed and place; every other chain of a build of T if T from nothing starts
// from a symmetric wheel, each with a cycle length of its own, the others from the greedy
// wheel, which suits the smaller shapes.
std::vector<ChainInput> chainInputs(const ChainInput& input, const WheelShape& shape,
                                    const SearchSettings& settings, int chains) {
    std::vector<ChainInput> inputs(static_cast<std::size_t>(chains), input);
    const std::vector<int> orders = input.task == WheelTask::build && input.start.empty() &&
                                            shape.guarantee.hits == shape.guarantee.drawn
                                        ? orbitOrders(static_cast<int>(shape.numbers.size()))
                                        : std::vector<int>{};
    for (int i = 0; i < chains; ++i) {
        ChainInput& chain = inputs[static_cast<std::size_t>(i)];
        chain.seed = chainSeed(settings.seed, i);
        chain.index = i;
        if (i % 2 == 1 && !orders.empty()) {
            chain.orbitOrder = orders[static_cast<std::size_t>(i / 2) % orders.size()];
            chain.orbitSteps = orbitStepsPerChain;
        }
    }
    return inputs;
}

// The chains' work added up into the result; gives the best chain: a wheel that holds
// before one the clock cut short, then the fewest lines, of equal ones the earliest.
const ChainOutcome& bestOutcome(const std::vector<ChainOutcome>& outcomes,
                                WheelSearchResult& result) {
    const auto better = [](const ChainOutcome& a, const ChainOutcome& b) {
        if ((a.holes == 0) != (b.holes == 0)) {
            return a.holes == 0;
        }
        return a.lineCount < b.lineCount;
    };
    std::size_t best = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        result.candidatesScored += outcomes[i].scored;
        result.timeRanOut = result.timeRanOut || outcomes[i].timeRanOut;
        result.countsBytes += outcomes[i].countsBytes;
        if (better(outcomes[i], outcomes[best])) {
            best = i;
        }
    }
    return outcomes[best];
}

// The chosen chain's wheel as numbers: trim's kept lines as they were given, in their
// order; fill's given lines, then what it added; build's lines.
void takeWheel(WheelTask task, const WheelShape& shape, const std::vector<std::int32_t>& given,
               const ChainOutcome& chosen, WheelSearchResult& result) {
    result.lines.clear();
    if (task == WheelTask::trim) {
        for (const int index : chosen.kept) {
            result.lines.insert(
                result.lines.end(),
                given.begin() + static_cast<std::ptrdiff_t>(index) * shape.lineSize,
                given.begin() + static_cast<std::ptrdiff_t>(index + 1) * shape.lineSize);
        }
    } else {
        if (task == WheelTask::fill) {
            result.lines = given;
        }
        for (const Line& line : chosen.added) {
            appendNumbers(shape, line, result.lines);
        }
    }
    result.lineCount = chosen.lineCount;
    result.holes = chosen.holes;
}

WheelSearchResult search(WheelTask task, const WheelShape& shape,
                         const std::vector<std::int32_t>& given, const SearchSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    WheelSearchResult result;
    result.lowerBound =
        lowerBound(static_cast<int>(shape.numbers.size()), shape.lineSize, shape.guarantee);
    ChainInput input = chainInputOf(task, shape, given, settings, result.lowerBound);
    if (searchedByGroups(task, shape, given, settings, started, input, result)) {
        result.lineCount = static_cast<std::int64_t>(result.lines.size() /
                                                     static_cast<std::size_t>(shape.lineSize));
        result.chains = 1;  // the groups are made on the calling thread
        result.seconds = secondsSince(started);
        return result;
    }
    const std::int64_t perChain = std::max<std::int64_t>(1, countsBytes(shape));
    ChainsShared shared;
    shared.deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(settings.seconds));
    if (settings.deadline) {
        shared.deadline = std::min(shared.deadline, *settings.deadline);
    }
    result.chains = chainCount(settings, perChain, 0);
    std::optional<CoverageCounts> trimCounts;
    if (task == WheelTask::trim) {
        if (!countGivenWheel(input, shared, perChain, trimCounts, result)) {
            result.lines = given;
            result.seconds = secondsSince(started);
            return result;
        }
        input.counts = &*trimCounts;
        // The chains copy these counts: they count as one chain more.
        result.chains = chainCount(settings, perChain, 1);
    }
    const int chains = result.chains;
    std::deque<ChainStatus> statuses(static_cast<std::size_t>(chains));
    std::vector<ChainInput> inputs = chainInputs(input, shape, settings, chains);
    std::vector<ChainOutcome> outcomes(static_cast<std::size_t>(chains));
    runChains(settings, inputs, outcomes, statuses, shared);
    if (std::any_of(outcomes.begin(), outcomes.end(),
                    [](const ChainOutcome& outcome) { return outcome.memoryRefused; })) {
        throw MemoryRefused("the counts of " + std::to_string(chains) + " search chains (" +
                            mebibytes(perChain) + " each)");
    }
    takeWheel(task, shape, given, bestOutcome(outcomes, result), result);
    result.seconds = secondsSince(started);
    return result;
}

}  // namespace

WheelSearchResult searchWheel(WheelTask task, const WheelShape& shape,
                              const std::vector<std::int32_t>& given,
                              const SearchSettings& settings) {
    try {
        return search(task, shape, given, settings);
    } catch (const std::bad_alloc&) {
        throw MemoryRefused("the search over " + std::to_string(shape.numbers.size()) + " numbers");
    }
}

}  // namespace sysproof::wheel
