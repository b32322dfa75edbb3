#include "wheel/group_construction.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>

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
    const double share =
        settings.seconds / static_cast<double>(std::max<std::size_t>(1, sizes.size()));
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
            sub.progress = nullptr;
            const WheelSearchResult covering = searchWheel(WheelTask::build, group, {}, sub);
            result.scored += covering.candidatesScored;
            result.timeRanOut = result.timeRanOut || covering.timeRanOut;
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
    if (bestSplit.empty()) {
        return result;
    }

    // Each group's covering over its own numbers, padded from the others where a group is
    // smaller than a line.
    int first = 0;
    for (const int n : bestSplit) {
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

}  // namespace sysproof::wheel
