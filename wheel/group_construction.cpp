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

// The sizes a group may have where v numbers split into g groups.
std::vector<int> groupSizes(int v, int g) {
    std::vector<int> sizes;
    for (int n = std::max(1, v / g - sizeSpread); n <= std::min(v, v / g + sizeSpread); ++n) {
        sizes.push_back(n);
    }
    return sizes;
}

// The fewest lines covering every T-set of n numbers (the first n of a group), by the
// search, once per size; a group of at most K numbers is one line. Each size's search
// has its share of the time and of the work.
class GroupCoverings {
  public:
    GroupCoverings(const WheelShape& shape, const SearchSettings& settings, std::size_t sizes,
                   GroupWheel& result)
        : shape_(shape), settings_(settings), result_(result) {
        const double parts = static_cast<double>(std::max<std::size_t>(1, sizes));
        settings_.seconds = settings.seconds / parts;
        const double work = settings.workPerChain > 0 ? static_cast<double>(settings.workPerChain)
                                                      : settings.seconds * workPerSecond;
        settings_.workPerChain = std::max<std::int64_t>(1, static_cast<std::int64_t>(work / parts));
        settings_.progress = nullptr;
    }

    const std::vector<std::int32_t>& of(int n) {
        auto found = coverings_.find(n);
        if (found != coverings_.end()) {
            return found->second;
        }
        return coverings_.emplace(n, search(n)).first->second;
    }
    std::int64_t linesOf(int n) {
        return static_cast<std::int64_t>(of(n).size() / static_cast<std::size_t>(shape_.lineSize));
    }
    // Some covering was cut short by the clock and left holes.
    bool cutShort() const { return cutShort_; }

  private:
    std::vector<std::int32_t> search(int n) {
        const int k = shape_.lineSize;
        std::vector<std::int32_t> lines;
        if (n <= k || n < shape_.guarantee.hits) {
            for (int i = 1; i <= k; ++i) {
                lines.push_back(i);  // the group's n numbers and k - n others
            }
            return lines;
        }
        WheelShape group;
        group.lineSize = k;
        group.guarantee = Guarantee{shape_.guarantee.hits, shape_.guarantee.hits};
        for (int i = 1; i <= n; ++i) {
            group.numbers.push_back(i);
        }
        // The run's own deadline: a covering the clock cuts short leaves holes, and then
        // the groups give no wheel (the caller says the time ran out).
        const WheelSearchResult covering = searchWheel(WheelTask::build, group, {}, settings_);
        result_.scored += covering.candidatesScored;
        result_.timeRanOut = result_.timeRanOut || covering.timeRanOut;
        cutShort_ = cutShort_ || covering.holes != 0;
        return covering.lines;
    }

    const WheelShape& shape_;
    SearchSettings settings_;
    GroupWheel& result_;
    std::map<int, std::vector<std::int32_t>> coverings_;
    bool cutShort_ = false;
};

// Fewest lines over g groups of the allowed sizes adding up to v: the groups' sizes,
// their lines in `count`.
std::vector<int> splitInto(int g, int v, GroupCoverings& coverings, std::int64_t& count) {
    // fewest[j][s]: j groups holding s numbers; last[j][s]: the size of the last of them.
    const std::int64_t none = std::numeric_limits<std::int64_t>::max() / 4;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    std::vector<std::vector<std::int64_t>> fewest(at(g + 1),
                                                  std::vector<std::int64_t>(at(v + 1), none));
    std::vector<std::vector<int>> last(fewest.size(), std::vector<int>(at(v + 1), 0));
    fewest[0][0] = 0;
    const std::vector<int> allowed = groupSizes(v, g);
    for (int j = 1; j <= g; ++j) {
        for (int s = 0; s <= v; ++s) {
            for (const int n : allowed) {
                if (n > s || fewest[at(j - 1)][at(s - n)] >= none) {
                    continue;
                }
                const std::int64_t lines = fewest[at(j - 1)][at(s - n)] + coverings.linesOf(n);
                if (lines < fewest[at(j)][at(s)]) {
                    fewest[at(j)][at(s)] = lines;
                    last[at(j)][at(s)] = n;
                }
            }
        }
    }
    count = fewest[at(g)][at(v)];
    std::vector<int> split;
    for (int j = g, s = v; j > 0; --j) {
        const int n = last[at(j)][at(s)];
        split.push_back(n);
        s -= n;
    }
    return split;
}

// Each group's covering over its own numbers, padded from the others where a group is
// smaller than a line.
void placeGroups(const WheelShape& shape, const std::vector<int>& split, GroupCoverings& coverings,
                 GroupWheel& result) {
    const int v = static_cast<int>(shape.numbers.size());
    const int k = shape.lineSize;
    int first = 0;
    for (const int n : split) {
        result.groups.emplace_back(shape.numbers.begin() + first,
                                   shape.numbers.begin() + first + n);
        const std::vector<std::int32_t>& covering = coverings.of(n);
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
}

}  // namespace

GroupWheel buildByGroups(const WheelShape& shape, const SearchSettings& settings) {
    GroupWheel result;
    const int v = static_cast<int>(shape.numbers.size());
    const int t = shape.guarantee.hits;
    const int m = shape.guarantee.drawn;
    if (t < 2 || t >= m) {
        return result;
    }
    const int most = (m - 1) / (t - 1);
    std::vector<int> sizes;
    for (int g = 1; g <= most; ++g) {
        for (int n = v / g - sizeSpread; n <= v / g + sizeSpread; ++n) {
            if (n >= 1 && n <= v && std::find(sizes.begin(), sizes.end(), n) == sizes.end()) {
                sizes.push_back(n);
            }
        }
    }
    GroupCoverings coverings(shape, settings, sizes.size(), result);
    std::int64_t bestCount = std::numeric_limits<std::int64_t>::max();
    std::vector<int> bestSplit;
    for (int g = 1; g <= most && g <= v; ++g) {
        std::int64_t count = 0;
        std::vector<int> split = splitInto(g, v, coverings, count);
        if (count < bestCount) {
            bestCount = count;
            bestSplit = std::move(split);
        }
    }
    if (bestSplit.empty() || coverings.cutShort()) {
        result.timeRanOut = result.timeRanOut || coverings.cutShort();
        return result;
    }
    placeGroups(shape, bestSplit, coverings, result);
    result.lineCount =
        static_cast<std::int64_t>(result.lines.size() / static_cast<std::size_t>(shape.lineSize));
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
            // A number repeated in the line is taken once, so no T-set is visited with a repeated
            // member or twice for the same line.
            if (std::binary_search(group.begin(), group.end(), line[i]) &&
                std::find(inside.begin(), inside.begin() + count, line[i]) ==
                    inside.begin() + count) {
                inside[count++] = line[i];
            }
        }
        if (count < t) {
            continue;
        }
        // The key depends on the order of the numbers, so they are sorted to give a T-set the same
        // key from whichever line it comes.
        sortSmall(inside.data(), count);
        std::array<int, maxSetSize> positions{};
        for (int i = 0; i < t; ++i) {
            positions[i] = i;
        }
        do {
            std::uint64_t key = 0;
            for (int i = 0; i < t; ++i) {
                // The smallest number ends up in the highest byte used: {3, 5, 9} gives 3 * 65536
                // + 5 * 256 + 9 = 197897.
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
    // For each T-set inside a group, how many lines hold it, counting the given lines and the
    // wheel's lines not yet dropped.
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
        // The count includes this line itself, so above 1 means that another line holds the T-set
        // too. A line with no T-set inside a group stays spare and is dropped.
        forEachTSetInsideGroups(wheel, line, k, t,
                                [&](std::uint64_t key) { spare = spare && holding[key] > 1; });
        if (spare) {
            needed[n] = false;
            // Taken off at once, so that later decisions see the drop. Of two equal lines alone in
            // holding a T-set, the last goes, the count falls from 2 to 1, and the first is kept.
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
