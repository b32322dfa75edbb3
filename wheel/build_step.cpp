#include "wheel/build_step.h"

#include <algorithm>

#include "wheel/orbit_search.h"

namespace sysproof::wheel {

namespace {

void sortLine(Line& line) {
    sortSmall(line.at.data(), line.size);
}

bool inTarget(const std::array<std::uint8_t, maxSetSize>& target, int t, int number) {
    return std::find(target.begin(), target.begin() + t, number) != target.begin() + t;
}

}  // namespace

void BuildStep::run(ChainOutcome& outcome) {
    firstWheel();
    const std::vector<Line> best = fewerLines();
    if (total(best.size()) <= context_.input.floor) {
        context_.atFloor();
    }
    if (free_ != best) {
        resetTo(best);
    }
    outcome.added = best;
    outcome.lineCount = total(best.size());
    outcome.holes = context_.counts.holes();
}

// The given lines, the start or a symmetric wheel, then greedy lines until no hole is
// left or, where the first wheel may stop on the clock, the time is up.
void BuildStep::firstWheel() {
    const ChainInput& input = context_.input;
    for (const Line& line : input.given) {
        context_.counts.add(line);
    }
    for (const Line& line : input.start) {
        addFree(line);
    }
    if (input.orbitOrder > 1 && free_.empty() && input.given.empty()) {
        startFromOrbit();
    }
    while (context_.counts.holes() > 0) {
        if (input.firstWheelStopsOnClock && context_.clockRanOut()) {
            context_.timeRanOut = true;
            break;  // no wheel that holds: the search says so
        }
        addFree(greedyLine());
        context_.publish(total(free_.size()), 0);
    }
}

void BuildStep::startFromOrbit() {
    const ChainInput& input = context_.input;
    OrbitSearchInput orbit;
    orbit.shape = input.shape;
    orbit.order = input.orbitOrder;
    orbit.floor = input.floor;
    orbit.seed = context_.random();
    orbit.steps = input.orbitSteps;
    if (input.workLimit > 0) {
        orbit.steps = std::min(orbit.steps, (input.workLimit - context_.work()) / orbit.order);
    }
    const OrbitSearchOutcome found = searchOrbitWheel(orbit, [&] { return context_.stopped(); });
    context_.scored += found.scored;
    for (const Line& line : found.lines) {
        addFree(line);
    }
}

// A line closing a hole: T of its numbers, then number by number the one that closes
// most with those already chosen, ties broken at random; best of a few.
Line BuildStep::greedyLine() {
    Line best;
    std::int64_t bestGain = -1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        Line line;
        line.size = context_.k;
        context_.pickTarget(line.at.data());
        completeGreedily(line);
        sortLine(line);
        const std::int64_t gain = context_.counts.gainOfAdding(line);
        ++context_.scored;
        if (gain > bestGain) {
            bestGain = gain;
            best = line;
        }
    }
    return best;
}

// From its first T numbers to K, each time the number that closes most.
void BuildStep::completeGreedily(Line& line) {
    const int v = context_.input.shape.numbers;
    for (int count = context_.t; count < context_.k;) {
        std::int64_t top = -1;
        int choice = -1;
        std::uint64_t tie = 0;
        for (int z = 0; z < v; ++z) {
            if (std::find(line.at.begin(), line.at.begin() + count, z) != line.at.begin() + count) {
                continue;
            }
            const std::int64_t gain = context_.counts.gainWith(line.at.data(), count, z);
            const std::uint64_t draw = context_.random();
            if (gain > top || (gain == top && draw < tie)) {
                top = gain;
                choice = z;
                tie = draw;
            }
        }
        line.at[count++] = static_cast<std::uint8_t>(choice);
    }
}

void BuildStep::addFree(const Line& line) {
    context_.counts.add(line);
    free_.push_back(line);
    masks_.push_back(maskOf(line.at.data(), line.size));
}

void BuildStep::resetTo(const std::vector<Line>& lines) {
    std::vector<Line> all = context_.input.given;
    all.insert(all.end(), lines.begin(), lines.end());
    context_.counts.assign(all);
    free_ = lines;
    masks_.clear();
    for (const Line& line : lines) {
        masks_.push_back(maskOf(line.at.data(), line.size));
    }
}

// One line fewer at a time while the local search closes the holes that leaves, until
// the floor, the work or the time; gives the fewest added lines that held.
std::vector<Line> BuildStep::fewerLines() {
    std::vector<Line> best = free_;
    context_.publish(total(best.size()), total(best.size()));
    MoveBudget budget(2000 * static_cast<std::int64_t>(best.size() + 1));
    while (!best.empty() && total(best.size()) > context_.input.floor && !context_.stopped()) {
        dropOne();
        if (free_.empty() && context_.counts.holes() > 0) {
            // The given lines alone miss the guarantee: the last added line stays.
            resetTo(best);
            break;
        }
        if (moveUntilCovered(budget.now())) {
            best = free_;
            budget.succeeded();
            context_.publish(total(best.size()), total(best.size()));
        } else {
            resetTo(best);
            budget.failed();
        }
    }
    return best;
}

// Drops the added line whose removal opens fewest holes.
void BuildStep::dropOne() {
    std::size_t choice = 0;
    std::int64_t least = -1;
    const std::size_t offset =
        static_cast<std::size_t>(context_.random.below(static_cast<int>(free_.size())));
    for (std::size_t n = 0; n < free_.size(); ++n) {
        const std::size_t i = (n + offset) % free_.size();
        const std::int64_t loss = context_.counts.lossOfRemoving(free_[i]);
        ++context_.scored;
        if (least < 0 || loss < least) {
            least = loss;
            choice = i;
        }
    }
    context_.counts.remove(free_[choice]);
    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(choice));
    masks_.erase(masks_.begin() + static_cast<std::ptrdiff_t>(choice));
}

// Moves one number of an added line toward a hole until none is left or the budget
// ends; true when no hole is left.
bool BuildStep::moveUntilCovered(std::int64_t budget) {
    const std::int64_t holes = context_.counts.holes();
    if (free_.empty()) {
        return holes == 0;
    }
    const double sweep =
        static_cast<double>(context_.k * (context_.input.shape.numbers - context_.k)) *
        static_cast<double>(free_.size()) / 4;
    Search search{
        holes, holes, LateAcceptance(holes), Annealing(context_.t != context_.m, sweep), {}};
    search.near.reserve(free_.size());
    tabu_.reset(free_.size(), context_.input.shape.numbers);
    for (std::int64_t step = 0; step < budget; ++step) {
        if (search.current == 0) {
            return true;
        }
        if ((step & context_.checkMask()) == 0) {
            context_.publish(total(free_.size()), 0);
            if (context_.stopped()) {
                return false;
            }
        }
        ++context_.moves;
        Target target{};
        context_.pickTarget(target.data());
        linesNear(target, search.near);
        if (context_.input.acceptance == Acceptance::tabu) {
            tabuMove(search, target, step);
        } else {
            randomMove(search, target, step);
        }
    }
    return search.current == 0;
}

// The lines holding all but one of the target's numbers: each closes the hole by one move.
void BuildStep::linesNear(const Target& target, std::vector<int>& near) const {
    const Mask targetMask = maskOf(target.data(), context_.t);
    near.clear();
    for (std::size_t i = 0; i < free_.size(); ++i) {
        if (masks_[i].shared(targetMask) == context_.t - 1) {
            near.push_back(static_cast<int>(i));
        }
    }
}

// The best move that closes the target hole (of every line near it, or without one a
// line at random: every number of it outside the target for every one of the target's it
// lacks), but one the tabu list forbids; taken even when it opens more than it closes.
void BuildStep::tabuMove(Search& search, const Target& target, std::int64_t step) {
    const int t = context_.t;
    const int k = context_.k;
    const std::int64_t current = search.current;
    const std::int64_t fewestEver = search.fewestEver;
    Choice choice;
    const auto offerMoves = [&](int which) {
        const Line& line = free_[static_cast<std::size_t>(which)];
        for (int i = 0; i < t; ++i) {
            const int number = target[i];
            if (line.holds(number)) {
                continue;
            }
            for (int p = 0; p < k; ++p) {
                if (inTarget(target, t, line.at[p])) {
                    continue;
                }
                const std::int64_t delta = context_.counts.replaceDelta(line, p, number);
                ++context_.scored;
                if (tabu_.allows(which, number, step, current + delta, fewestEver)) {
                    choice.offer(delta, which, p, number, context_.random);
                }
            }
        }
    };
    if (search.near.empty()) {
        offerMoves(context_.random.below(static_cast<int>(free_.size())));
    } else {
        for (const int which : search.near) {
            offerMoves(which);
        }
    }
    if (choice.line >= 0) {
        const int leaving = replaceNumber(choice.line, choice.position, choice.number);
        tabu_.forbid(choice.line, leaving, step);
    }
    search.current = context_.counts.holes();
    search.fewestEver = std::min(search.fewestEver, search.current);
}

void BuildStep::Choice::offer(std::int64_t moveDelta, int moveLine, int movePosition,
                              int moveNumber, Random& random) {
    if (line < 0 || moveDelta < delta) {
        delta = moveDelta;
        ties = 1;
    } else if (moveDelta == delta) {
        ++ties;
        if (random.below(ties) != 0) {
            return;
        }
    } else {
        return;
    }
    line = moveLine;
    position = movePosition;
    number = moveNumber;
}

// One move at random toward the target (a line near it, or any line without one), taken
// as the acceptance rule says.
void BuildStep::randomMove(Search& search, const Target& target, std::int64_t step) {
    Random& random = context_.random;
    const int which = search.near.empty() ? random.below(static_cast<int>(free_.size()))
                                          : search.near[static_cast<std::size_t>(random.below(
                                                static_cast<int>(search.near.size())))];
    const Line& line = free_[static_cast<std::size_t>(which)];
    std::array<int, maxSetSize> outside{};
    int outsideCount = 0;
    for (int p = 0; p < context_.k; ++p) {
        if (!inTarget(target, context_.t, line.at[p])) {
            outside[outsideCount++] = p;
        }
    }
    std::array<int, maxSetSize> missing{};
    int missingCount = 0;
    for (int i = 0; i < context_.t; ++i) {
        if (!line.holds(target[i])) {
            missing[missingCount++] = target[i];
        }
    }
    if (outsideCount == 0 || missingCount == 0) {
        return;
    }
    const int position = outside[random.below(outsideCount)];
    const int number = missing[random.below(missingCount)];
    const std::int64_t delta = context_.counts.replaceDelta(line, position, number);
    ++context_.scored;
    if (accepts(search, delta, step)) {
        replaceNumber(which, position, number);
        search.current = context_.counts.holes();
    }
    search.late.record(step, search.current);
}

bool BuildStep::accepts(Search& search, std::int64_t delta, std::int64_t step) {
    if (context_.input.acceptance == Acceptance::lateAcceptance) {
        return search.late.accepts(search.current, search.current + delta, step);
    }
    return search.annealing.accepts(delta, step, context_.random);
}

int BuildStep::replaceNumber(int which, int position, int number) {
    Line& line = free_[static_cast<std::size_t>(which)];
    const int leaving = line.at[position];
    context_.counts.replace(line, position, number);
    line.at[position] = static_cast<std::uint8_t>(number);
    sortLine(line);
    masks_[static_cast<std::size_t>(which)] = maskOf(line.at.data(), context_.k);
    return leaving;
}

}  // namespace sysproof::wheel
