/*
 * Runs a search and tests its wheel by a judge's hole counts and by what became of the given
 * lines. The start is judged first, then the searcher runs, then its lines are judged; the first
 * test that fails sets the refusal. A refused wheel is still returned in full, so a caller has to
 * ask refused() before using it.
 */
#include "wheel/checked_wheel.h"

#include <algorithm>

#include "wheel/subset_rank.h"

namespace sysproof::wheel {

namespace {

// The lines of `part`, in their order, are lines of `whole` in the same order.
bool inOrder(const std::vector<std::int32_t>& whole, const std::vector<std::int32_t>& part, int k) {
    const auto width = static_cast<std::size_t>(k);
    std::size_t from = 0;
    for (std::size_t at = 0; at < part.size(); at += width) {
        bool found = false;
        // `from` never moves back, so a line of `whole` is matched at most once. With A B C as
        // `whole`, the part A C holds, but C A fails: the scan for A begins after C.
        while (!found && from + width <= whole.size()) {
            found = std::equal(part.begin() + static_cast<std::ptrdiff_t>(at),
                               part.begin() + static_cast<std::ptrdiff_t>(at + width),
                               whole.begin() + static_cast<std::ptrdiff_t>(from));
            from += width;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::int64_t exactHoles(const WheelShape& shape, const std::vector<std::int32_t>& lines) {
    return checkGuarantee(shape, lines, 0).holes;
}

CheckedWheel searchCheckedWheel(WheelTask task, const WheelShape& shape,
                                const std::vector<std::int32_t>& given,
                                const SearchSettings& settings, const WheelJudge& judge,
                                const WheelSearcher& searcher) {
    CheckedWheel checked;
    const std::vector<std::int32_t> none;
    // A build leaves the given lines out, so its holesBefore is the number of all draws.
    const std::vector<std::int32_t>& start = task == WheelTask::build ? none : given;
    // Without lines every draw is a hole: no need to judge that.
    checked.holesBefore =
        start.empty() ? choose(static_cast<int>(shape.numbers.size()), shape.guarantee.drawn)
                      : judge(shape, start);
    checked.search = searcher(task, shape, start, settings);
    const std::vector<std::int32_t>& lines = checked.search.lines;
    checked.holesAfter = lines.empty()
                             ? choose(static_cast<int>(shape.numbers.size()), shape.guarantee.drawn)
                             : judge(shape, lines);
    const auto k = static_cast<std::size_t>(shape.lineSize);
    // Tested before the lines are compared, because inOrder steps by whole lines and would read
    // past a last one cut short.
    if (lines.size() % k != 0 ||
        lines.size() / k != static_cast<std::size_t>(checked.search.lineCount)) {
        checked.refusal = "The search gave a wheel whose lines do not add up.";
    } else if (task == WheelTask::trim ? checked.holesAfter > checked.holesBefore
                                       : checked.holesAfter > 0) {
        // A trim may keep the holes its start had: with 5 before, 5 after passes and 6 is refused.
        checked.refusal =
            "The search's wheel misses the guarantee: " + std::to_string(checked.holesAfter) +
            " draws meet no line in " + std::to_string(shape.guarantee.hits) + " numbers.";
    } else if (task == WheelTask::fill &&
               (lines.size() < start.size() ||
                !std::equal(start.begin(), start.end(), lines.begin()))) {
        // The given lines must come first and unchanged. The size is tested before std::equal,
        // which would otherwise read beyond a shorter result.
        checked.refusal = "The search's wheel lost a line of the given one.";
    } else if (task == WheelTask::trim && !inOrder(start, lines, shape.lineSize)) {
        checked.refusal =
            "The search's wheel holds a line not of the given one, or out of its order.";
    }
    return checked;
}

}  // namespace sysproof::wheel
