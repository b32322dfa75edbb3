#include "wheel/group_construction.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <map>
#include <unordered_map>

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

namespace {

// How far from v / g a group's size may stray.
constexpr int sizeSpread = 4;

}  // namespace

GroupWheel buildByGroups(const WheelShape& shape, const SearchSettings& settings) {
    GroupWheel result;
    const int v = static_cast<int>(shape.numbers.size());
    const int k = shape.lineSize;
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    if (t < 2 || t >= m) {
        return result;
    }
    const int most = (m - 1) / (t - 1);

    // The fewest lines covering every T-set of n numbers (the first n of a group), by the
    // search; a group of at most K numbers is one line.
    std::map<int, std::vector<std::int32_t>> coverings;
    std::vector<int> sizes;
    for (int g = 1; g <= most; ++g) {
        for (int n = v / g - sizeSpread; n <= v / g + sizeSpread; ++n) {
            if (n >= 1 && n <= v && std::find(sizes.begin(), sizes.end(), n) == sizes.end()) {
                sizes.push_back(n);
            }
        }
    }
    // Each group size's search its share of the time and of the work.
    const double parts = static_cast<double>(std::max<std::size_t>(1, sizes.size()));
    const double share = settings.seconds / parts;
    const double work = settings.workPerChain > 0 ? static_cast<double>(settings.workPerChain)
                                                  : settings.seconds * workPerSecond;
    const auto workShare = std::max<std::int64_t>(1, static_cast<std::int64_t>(work / parts));
    bool cutShort = false;
    const auto coveringOf = [&](int n) -> const std::vector<std::int32_t>& {
        auto found = coverings.find(n);
        if (found != coverings.end()) {
            return found->second;
        }
        std::vector<std::int32_t> lines;
        if (n <= k || n < t) {
            for (int i = 1; i <= k; ++i) {
                lines.push_back(i);  // the group's n numbers and k - n others
            }
        } else {
            WheelShape group;
            group.lineSize = k;
            group.guarantee = Guarantee{t, t};
            for (int i = 1; i <= n; ++i) {
                group.numbers.push_back(i);
            }
            SearchSettings sub = settings;
            sub.seconds = share;
            sub.workPerChain = workShare;
            sub.progress = nullptr;
            // The run's own deadline: a covering the clock cuts short leaves holes, and
            // then the groups give no wheel (the caller says the time ran out).
            const WheelSearchResult covering = searchWheel(WheelTask::build, group, {}, sub);
            result.scored += covering.candidatesScored;
            result.timeRanOut = result.timeRanOut || covering.timeRanOut;
            cutShort = cutShort || covering.holes != 0;
            lines = covering.lines;
        }
        return coverings.emplace(n, std::move(lines)).first->second;
    };
    const auto linesOf = [&](int n) {
        return static_cast<std::int64_t>(coveringOf(n).size() / static_cast<std::size_t>(k));
    };

    // Fewest lines over g groups of the allowed sizes adding up to v.
    std::int64_t bestCount = std::numeric_limits<std::int64_t>::max();
    std::vector<int> bestSplit;
    for (int g = 1; g <= most && g <= v; ++g) {
        // fewest[j][s]: j groups holding s numbers.
        const std::int64_t none = std::numeric_limits<std::int64_t>::max() / 4;
        std::vector<std::vector<std::int64_t>> fewest(
            static_cast<std::size_t>(g + 1),
            std::vector<std::int64_t>(static_cast<std::size_t>(v + 1), none));
        std::vector<std::vector<int>> last(fewest.size(),
                                           std::vector<int>(static_cast<std::size_t>(v + 1), 0));
        fewest[0][0] = 0;
        std::vector<int> allowed;
        for (int n = std::max(1, v / g - sizeSpread); n <= std::min(v, v / g + sizeSpread); ++n) {
            allowed.push_back(n);
        }
        for (int j = 1; j <= g; ++j) {
            for (int s = 0; s <= v; ++s) {
                for (const int n : allowed) {
                    if (n > s ||
                        fewest[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(s - n)] >=
                            none) {
                        continue;
                    }
                    const std::int64_t count =
                        fewest[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(s - n)] +
                        linesOf(n);
                    if (count < fewest[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)]) {
                        fewest[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)] = count;
                        last[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)] = n;
                    }
                }
            }
        }
        const std::int64_t count = fewest[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)];
        if (count < bestCount) {
            bestCount = count;
            bestSplit.clear();
            for (int j = g, s = v; j > 0; --j) {
                const int n = last[static_cast<std::size_t>(j)][static_cast<std::size_t>(s)];
                bestSplit.push_back(n);
                s -= n;
            }
        }
    }
    if (bestSplit.empty() || cutShort) {
        result.timeRanOut = result.timeRanOut || cutShort;
        return result;
    }

    // Each group's covering over its own numbers, padded from the others where a group is
    // smaller than a line.
    int first = 0;
    for (const int n : bestSplit) {
        result.groups.emplace_back(shape.numbers.begin() + first,
                                   shape.numbers.begin() + first + n);
        const std::vector<std::int32_t>& covering = coveringOf(n);
        for (std::size_t at = 0; at < covering.size(); at += static_cast<std::size_t>(k)) {
            std::vector<std::int32_t> line;
            int pad = 0;
            for (int i = 0; i < k; ++i) {
                const int index = covering[at + static_cast<std::size_t>(i)] - 1;
                if (index < n) {
                    line.push_back(shape.numbers[static_cast<std::size_t>(first + index)]);
                }
            }
            for (int other = 0; static_cast<int>(line.size()) < k; ++other) {
                const int index = (first + n + pad + other) % v;
                const std::int32_t number = shape.numbers[static_cast<std::size_t>(index)];
                if (std::find(line.begin(), line.end(), number) == line.end()) {
                    line.push_back(number);
                }
            }
            std::sort(line.begin(), line.end());
            result.lines.insert(result.lines.end(), line.begin(), line.end());
        }
        first += n;
    }
    result.lineCount = static_cast<std::int64_t>(result.lines.size() / static_cast<std::size_t>(k));
    return result;
}

namespace {

// The T-sets of one line that lie inside one group, each as its numbers packed in a key
// (numbers below 2^8, at most 7 of them).
template <class Visit>
void forEachTSetInsideGroups(const GroupWheel& wheel, const std::int32_t* line, int k, int t,
                             Visit visit) {
    for (const std::vector<std::int32_t>& group : wheel.groups) {
        std::array<std::int32_t, maxSetSize> inside{};
        int count = 0;
        for (int i = 0; i < k; ++i) {
            if (std::binary_search(group.begin(), group.end(), line[i]) &&
                std::find(inside.begin(), inside.begin() + count, line[i]) ==
                    inside.begin() + count) {
                inside[count++] = line[i];
            }
        }
        if (count < t) {
            continue;
        }
        sortSmall(inside.data(), count);
        std::array<int, maxSetSize> positions{};
        for (int i = 0; i < t; ++i) {
            positions[i] = i;
        }
        do {
            std::uint64_t key = 0;
            for (int i = 0; i < t; ++i) {
                key = (key << 8) | static_cast<std::uint64_t>(inside[positions[i]]);
            }
            visit(key);
        } while (nextCombination(positions.data(), t, count));
    }
}

}  // namespace

std::vector<std::int32_t> linesNeededBeside(const WheelShape& shape, const GroupWheel& wheel,
                                            const std::vector<std::int32_t>& given) {
    const int k = shape.lineSize;
    const int t = shape.guarantee.hits;
    const auto width = static_cast<std::size_t>(k);
    std::unordered_map<std::uint64_t, std::int64_t> holding;
    const auto count = [&](const std::vector<std::int32_t>& lines) {
        for (std::size_t at = 0; at + width <= lines.size(); at += width) {
            forEachTSetInsideGroups(wheel, lines.data() + at, k, t,
                                    [&](std::uint64_t key) { ++holding[key]; });
        }
    };
    count(given);
    count(wheel.lines);
    const std::size_t lines = wheel.lines.size() / width;
    std::vector<bool> needed(lines, true);
    for (std::size_t n = lines; n-- > 0;) {
        const std::int32_t* line = wheel.lines.data() + n * width;
        bool spare = true;
        forEachTSetInsideGroups(wheel, line, k, t,
                                [&](std::uint64_t key) { spare = spare && holding[key] > 1; });
        if (spare) {
            needed[n] = false;
            forEachTSetInsideGroups(wheel, line, k, t, [&](std::uint64_t key) { --holding[key]; });
        }
    }
    std::vector<std::int32_t> kept;
    for (std::size_t n = 0; n < lines; ++n) {
        if (needed[n]) {
            kept.insert(kept.end(), wheel.lines.begin() + static_cast<std::ptrdiff_t>(n * width),
                        wheel.lines.begin() + static_cast<std::ptrdiff_t>((n + 1) * width));
        }
    }
    return kept;
}

}  // namespace sysproof::wheel
