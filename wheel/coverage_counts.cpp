/*
 * Keeps the number of lines holding each T-set, and from it the holes, so that a search can price
 * a move without walking the draws. Lines are broken into T-sets; take and release change a
 * T-set's count, and only a step between 0 and 1 reaches covered or uncovered, which update the
 * rest. Where T = M a draw is itself a T-set, and a list of holes is enough. Otherwise drawCover_
 * counts the covered T-sets of each draw, holesHolding_ the holes around each T-set, and
 * aloneCovers_ the draws it alone keeps covered; these must always agree.
 */
#include "wheel/coverage_counts.h"

#include <algorithm>
#include <cstring>

namespace sysproof::wheel {

namespace {

// Every k-subset of positions 0..n-1 but `skip`, each as k positions, one after another.
std::vector<std::uint8_t> subsetPositions(int n, int k, int skip) {
    // A skip of -1 leaves nothing out. With n = 4, k = 2 and skip = 1, positions 0, 2, 3 remain
    // and the rows are 0 2, 0 3 and 2 3.
    std::vector<std::uint8_t> from;
    for (int i = 0; i < n; ++i) {
        if (i != skip) {
            from.push_back(static_cast<std::uint8_t>(i));
        }
    }
    std::vector<std::uint8_t> rows;
    const int size = static_cast<int>(from.size());
    if (k > size) {
        return rows;
    }
    std::array<int, maxSetSize> positions{};
    for (int i = 0; i < k; ++i) {
        positions[i] = i;
    }
    // At k = 0 the body runs once and adds nothing, so the one empty subset leaves no trace in the
    // rows; forEachTSetWith allows for that.
    do {
        for (int i = 0; i < k; ++i) {
            rows.push_back(from[positions[i]]);
        }
    } while (k > 0 && nextCombination(positions.data(), k, size));
    return rows;
}

// How often a pass over the draws asks whether to stop: a few milliseconds apart.
constexpr std::size_t assignCheckMask = (std::size_t{1} << 16) - 1;

// Every k-subset of from[0..count-1] (none when k > count), by position, each in room for
// one number more.
template <class Visit>
void forEachSubset(const std::uint8_t* from, int count, int k, Visit visit) {
    if (k > count) {
        return;
    }
    std::array<int, maxSetSize> positions{};
    for (int i = 0; i < k; ++i) {
        positions[i] = i;
    }
    std::array<std::uint8_t, maxSetSize> members{};
    // Unlike subsetPositions, k = 0 does show here: visit is called once with no members, which
    // gainWith needs at T = 1.
    do {
        // Filled afresh for each subset, since a visitor may sort the members or insert into them.
        for (int i = 0; i < k; ++i) {
            members[i] = from[positions[i]];
        }
        visit(members.data());
    } while (k > 0 && nextCombination(positions.data(), k, count));
}

// The colex successor of draw[0..m-1] (draw[m] a guard above every number): the lowest
// number that can rise rises, the ones below it back to 0, 1, ...
inline void nextColex(std::array<std::uint8_t, maxSetSize + 1>& draw, int m) {
    // From 0 1 3 the 0 is blocked by the 1, the 1 can rise to 2, and the 0 starts over: 0 2 3.
    int i = 0;
    while (i < m && draw[i] + 1 == draw[i + 1]) {
        ++i;
    }
    // After the last draw the guard blocks the top number too, and the draw stays as it is.
    if (i < m) {
        ++draw[i];
        for (int j = 0; j < i; ++j) {
            draw[j] = static_cast<std::uint8_t>(j);
        }
    }
}

// members[0..count-1] ascending with `number` put in its place.
inline void insertSorted(std::uint8_t* members, int count, int number) {
    // Needs room for count + 1 numbers. Putting 6 into 2 5 9 moves the 9 up, stops at the 5 and
    // writes 6 at index 2.
    int i = count;
    while (i > 0 && members[i - 1] > number) {
        members[i] = members[i - 1];
        --i;
    }
    members[i] = static_cast<std::uint8_t>(number);
}

}  // namespace

CoverageCounts::CoverageCounts(const CountsShape& shape) : shape_(shape) {
    exact_ = shape.hits == shape.drawn;
    drawSubsets_ = subsetPositions(shape.drawn, shape.hits, -1);
    // For each place in a line, the T - 1 others that make a T-set with it. At K = 6 and T = 3
    // that is 10 rows, so changing one number touches 10 of the line's 20 T-sets.
    for (int p = 0; p < shape.lineSize; ++p) {
        othersOf_[p] = subsetPositions(shape.lineSize, shape.hits - 1, p);
    }
    clear();
}

void CoverageCounts::clear() {
    const int v = shape_.numbers;
    const int t = shape_.hits;
    const int m = shape_.drawn;
    const auto tSets = static_cast<std::size_t>(choose(v, t));
    linesHolding_.assign(tSets, 0);
    if (exact_) {
        // Without lines every T-set is a hole. From here on holeList_[holePlace_[r]] is r for each
        // hole r, which lets covered take one out without a search.
        holeList_.resize(tSets);
        holePlace_.resize(tSets);
        for (std::size_t r = 0; r < tSets; ++r) {
            holeList_[r] = static_cast<Rank>(r);
            holePlace_[r] = static_cast<std::uint32_t>(r);
        }
        return;
    }
    drawCover_.assign(static_cast<std::size_t>(choose(v, m)), 0);
    // A T-set lies in C(v - T, M - T) draws, all of them holes as yet: v = 10, T = 3, M = 5 gives
    // C(7, 2) = 21.
    holesHolding_.assign(tSets, static_cast<std::uint32_t>(choose(v - t, m - t)));
    aloneCovers_.assign(tSets, 0);
    holes_ = choose(v, m);
}

// The line counts must be complete before the pass over the draws, which only asks whether they
// are above 0. The other tables start from 0, not from the values clear gives them, because the
// pass counts up.
void CoverageCounts::startAssign(const std::vector<Line>& lines) {
    linesHolding_.assign(linesHolding_.size(), 0);
    for (const Line& line : lines) {
        forEachTSet(line, [&](Rank tset, const std::uint8_t*) { ++linesHolding(tset); });
    }
    std::fill(holesHolding_.begin(), holesHolding_.end(), 0);
    std::fill(aloneCovers_.begin(), aloneCovers_.end(), 0);
    holes_ = 0;
}

// Rebuilds the tables in one pass over the draws instead of walking them again for each T-set of
// each line. False means the pass was stopped: the tables then cover only the ranks passed, and
// need a clear or a full assign before they are read.
bool CoverageCounts::assign(const std::vector<Line>& lines, const std::function<bool()>& stopped) {
    if (exact_) {
        clear();
        for (const Line& line : lines) {
            add(line);
        }
        return true;
    }
    const int t = shape_.hits;
    const int m = shape_.drawn;
    startAssign(lines);
    // Every draw in colex order, so that its rank is its place in drawCover_.
    std::array<std::uint8_t, maxSetSize + 1> draw{};
    for (int i = 0; i < m; ++i) {
        draw[i] = static_cast<std::uint8_t>(i);
    }
    draw[m] = static_cast<std::uint8_t>(shape_.numbers);  // a guard above every number
    // The T-sets of one draw must fit in here: M = 7 and T = 3 make 35.
    std::array<Rank, 64> subsets{};
    std::array<std::uint8_t, maxSetSize> members{};
    const std::size_t rows = drawSubsets_.size() / static_cast<std::size_t>(t);
    // Charged in full before the pass begins, even if it is then stopped.
    walked_ += static_cast<std::int64_t>(drawCover_.size());
    for (std::size_t rank = 0; rank < drawCover_.size(); ++rank) {
        // Asks at rank 0, 65536, 131072 and so on, so a stop can come before the first draw.
        if ((rank & assignCheckMask) == 0 && stopped && stopped()) {
            return false;
        }
        int covered = 0;
        Rank only = -1;
        for (std::size_t row = 0; row < rows; ++row) {
            for (int i = 0; i < t; ++i) {
                members[i] = draw[drawSubsets_[row * static_cast<std::size_t>(t) +
                                               static_cast<std::size_t>(i)]];
            }
            subsets[row] = colexRank(members.data(), t);
            if (linesHolding_[static_cast<std::size_t>(subsets[row])] > 0) {
                ++covered;
                only = subsets[row];
            }
        }
        drawCover_[rank] = static_cast<std::uint8_t>(covered);
        // A hole counts for all its T-sets, as a line holding any one of them would close it. A
        // single covered T-set is the draw's sole cover; from two on, the loss of one opens
        // nothing and neither table counts the draw.
        if (covered == 0) {
            ++holes_;
            for (std::size_t row = 0; row < rows; ++row) {
                ++holesHolding_[static_cast<std::size_t>(subsets[row])];
            }
        } else if (covered == 1) {
            ++aloneCovers_[static_cast<std::size_t>(only)];
        }
        nextColex(draw, m);
    }
    return true;
}

std::int64_t CoverageCounts::bytes() const {
    return static_cast<std::int64_t>(
        linesHolding_.capacity() * sizeof(std::uint32_t) + holeList_.capacity() * sizeof(Rank) +
        holePlace_.capacity() * sizeof(std::uint32_t) + drawCover_.capacity() +
        holesHolding_.capacity() * sizeof(std::uint32_t) +
        aloneCovers_.capacity() * sizeof(std::uint32_t));
}

template <class Visit>
void CoverageCounts::forEachTSet(const Line& line, Visit visit) const {
    const int t = shape_.hits;
    forEachSubset(line.at.data(), line.size, t,
                  [&](std::uint8_t* members) { visit(colexRank(members, t), members); });
}

// The T-sets that `number` makes with the line's other numbers if it stands at `position`. Given
// the number already there, these are the line's present T-sets that hold it. The line is not
// changed.
template <class Visit>
void CoverageCounts::forEachTSetWith(const Line& line, int position, int number,
                                     Visit visit) const {
    const int t = shape_.hits;
    const std::vector<std::uint8_t>& rows = othersOf_[position];
    const std::size_t width = static_cast<std::size_t>(t - 1);
    std::array<std::uint8_t, maxSetSize> members{};
    // At T = 1 the rows are empty and the width is 0: the one T-set is the number alone, and the
    // division is avoided.
    const std::size_t count = width == 0 ? 1 : rows.size() / width;
    for (std::size_t row = 0; row < count; ++row) {
        for (std::size_t i = 0; i < width; ++i) {
            members[i] = line.at[rows[row * width + i]];
        }
        insertSorted(members.data(), t - 1, number);
        visit(colexRank(members.data(), t), members.data());
    }
}

template <class Visit>
void CoverageCounts::forEachDrawHolding(const std::uint8_t* members, Visit visit) {
    const int v = shape_.numbers;
    const int t = shape_.hits;
    const int m = shape_.drawn;
    const int r = m - t;
    // The draws walked count toward the chain's work, so a change of cover costs work where T < M.
    walked_ += choose(v - t, r);
    std::array<std::uint8_t, maxNumbers> rest{};
    int restCount = 0;
    // One pass splits the numbers, j following the T-set; this works only with members ascending.
    for (int i = 0, j = 0; i < v; ++i) {
        if (j < t && members[j] == i) {
            ++j;
        } else {
            rest[restCount++] = static_cast<std::uint8_t>(i);
        }
    }
    std::array<int, maxSetSize> positions{};
    for (int i = 0; i < r; ++i) {
        positions[i] = i;
    }
    std::array<std::uint8_t, maxSetSize> draw{};
    // Both callers return early when T = M, so at least one number is chosen here and k = 0 needs
    // no test of its own.
    do {
        // Merge the T-set with the chosen others, both ascending.
        int a = 0;
        int b = 0;
        // Members 2 7 and chosen 4 9 give 2 4 7 9. The test of b comes first, so positions[b] is
        // not read once the others are used up.
        for (int i = 0; i < m; ++i) {
            if (b >= r || (a < t && members[a] < rest[positions[b]])) {
                draw[i] = members[a++];
            } else {
                draw[i] = rest[positions[b++]];
            }
        }
        visit(colexRank(draw.data(), m), draw.data());
    } while (nextCombination(positions.data(), r, restCount));
}

// Gives the first T-set of the draw that a line holds, or -1. The callers ask when just one is
// held, so the first is also the only one.
Rank CoverageCounts::coveredSubsetOf(const std::uint8_t* draw) const {
    const int t = shape_.hits;
    std::array<std::uint8_t, maxSetSize> members{};
    for (std::size_t row = 0; row < drawSubsets_.size(); row += static_cast<std::size_t>(t)) {
        for (int i = 0; i < t; ++i) {
            members[i] = draw[drawSubsets_[row + static_cast<std::size_t>(i)]];
        }
        const Rank rank = colexRank(members.data(), t);
        if (linesHolding_[static_cast<std::size_t>(rank)] > 0) {
            return rank;
        }
    }
    return -1;
}

void CoverageCounts::covered(Rank tset, const std::uint8_t* members) {
    if (exact_) {
        // The last hole fills the gap: when 4 leaves 4 7 9, the 9 takes its place and the list is
        // 9 7. If the leaving hole is the last, it is written over itself and then dropped.
        const std::uint32_t place = holePlace_[static_cast<std::size_t>(tset)];
        const Rank last = holeList_.back();
        holeList_[place] = last;
        holePlace_[static_cast<std::size_t>(last)] = place;
        holeList_.pop_back();
        return;
    }
    const int t = shape_.hits;
    forEachDrawHolding(members, [&](Rank draw, const std::uint8_t* drawn) {
        const std::uint8_t before = drawCover_[static_cast<std::size_t>(draw)]++;
        if (before == 0) {
            // The draw is no longer a hole, so each of its T-sets, this one included, has one hole
            // fewer around it.
            --holes_;
            ++aloneCovers_[static_cast<std::size_t>(tset)];
            std::array<std::uint8_t, maxSetSize> sub{};
            for (std::size_t row = 0; row < drawSubsets_.size();
                 row += static_cast<std::size_t>(t)) {
                for (int i = 0; i < t; ++i) {
                    sub[i] = drawn[drawSubsets_[row + static_cast<std::size_t>(i)]];
                }
                --holesHolding_[static_cast<std::size_t>(colexRank(sub.data(), t))];
            }
        } else if (before == 1) {
            // The draw's earlier sole cover now has company. take raises the line count only after
            // this call, so coveredSubsetOf finds the earlier T-set and not this one.
            --aloneCovers_[static_cast<std::size_t>(coveredSubsetOf(drawn))];
        }
    });
}

void CoverageCounts::uncovered(Rank tset, const std::uint8_t* members) {
    if (exact_) {
        holePlace_[static_cast<std::size_t>(tset)] = static_cast<std::uint32_t>(holeList_.size());
        holeList_.push_back(tset);
        return;
    }
    const int t = shape_.hits;
    forEachDrawHolding(members, [&](Rank draw, const std::uint8_t* drawn) {
        // The mirror of covered: a draw going from 1 to 0 becomes a hole, one going from 2 to 1
        // gets a sole cover.
        const std::uint8_t before = drawCover_[static_cast<std::size_t>(draw)]--;
        if (before == 1) {
            ++holes_;
            --aloneCovers_[static_cast<std::size_t>(tset)];
            std::array<std::uint8_t, maxSetSize> sub{};
            for (std::size_t row = 0; row < drawSubsets_.size();
                 row += static_cast<std::size_t>(t)) {
                for (int i = 0; i < t; ++i) {
                    sub[i] = drawn[drawSubsets_[row + static_cast<std::size_t>(i)]];
                }
                ++holesHolding_[static_cast<std::size_t>(colexRank(sub.data(), t))];
            }
        } else if (before == 2) {
            // release has already lowered this T-set's count to 0, so the lookup finds the one
            // that remains.
            ++aloneCovers_[static_cast<std::size_t>(coveredSubsetOf(drawn))];
        }
    });
}

void CoverageCounts::take(Rank tset, const std::uint8_t* members) {
    if (linesHolding(tset) == 0) {
        covered(tset, members);
    }
    ++linesHolding(tset);
}

void CoverageCounts::release(Rank tset, const std::uint8_t* members) {
    if (--linesHolding(tset) == 0) {
        uncovered(tset, members);
    }
}

void CoverageCounts::add(const Line& line) {
    forEachTSet(line, [&](Rank tset, const std::uint8_t* members) { take(tset, members); });
}

void CoverageCounts::remove(const Line& line) {
    forEachTSet(line, [&](Rank tset, const std::uint8_t* members) { release(tset, members); });
}

// Only T-sets with the changed position are touched, as the line holds the others before and
// after. `number` must not be in the line yet.
void CoverageCounts::replace(const Line& line, int position, int number) {
    // The new T-sets first, so that a draw covered by both the old and the new line
    // never passes through being a hole.
    forEachTSetWith(line, position, number,
                    [&](Rank tset, const std::uint8_t* members) { take(tset, members); });
    // Reads the old number from the line, so the caller may write the new one only after this
    // call.
    forEachTSetWith(line, position, line.at[position],
                    [&](Rank tset, const std::uint8_t* members) { release(tset, members); });
}

// A T-set some line already holds closes nothing more.
std::int64_t CoverageCounts::closes(Rank tset) const {
    const auto r = static_cast<std::size_t>(tset);
    return linesHolding_[r] != 0 ? 0 : exact_ ? 1 : holesHolding_[r];
}

// Only the last line holding a T-set can open holes by leaving it.
std::int64_t CoverageCounts::opens(Rank tset) const {
    const auto r = static_cast<std::size_t>(tset);
    return linesHolding_[r] != 1 ? 0 : exact_ ? 1 : aloneCovers_[r];
}

// Exact at T = M. Below that a hole counts once for every T-set it shares with the line: with T =
// 3 and 4 shared numbers it adds 4, so the sum ranks lines rather than counting holes.
std::int64_t CoverageCounts::gainOfAdding(const Line& line) const {
    std::int64_t gain = 0;
    forEachTSet(line, [&](Rank tset, const std::uint8_t*) { gain += closes(tset); });
    return gain;
}

// Where T < M a draw whose two covered T-sets both go with this line is in no aloneCovers_ entry,
// so the sum can be lower than the holes opened.
std::int64_t CoverageCounts::lossOfRemoving(const Line& line) const {
    std::int64_t loss = 0;
    forEachTSet(line, [&](Rank tset, const std::uint8_t*) { loss += opens(tset); });
    return loss;
}

// Below 0 when the move closes more than it opens: opening 3 and closing 5 gives -2. It reads the
// tables without changing them, and where T < M it is as approximate as the two sums above.
std::int64_t CoverageCounts::replaceDelta(const Line& line, int position, int number) const {
    std::int64_t delta = 0;
    forEachTSetWith(line, position, line.at[position],
                    [&](Rank tset, const std::uint8_t*) { delta += opens(tset); });
    forEachTSetWith(line, position, number,
                    [&](Rank tset, const std::uint8_t*) { delta -= closes(tset); });
    return delta;
}

std::int64_t CoverageCounts::gainWith(const std::uint8_t* others, int count, int number) const {
    const int t = shape_.hits;
    const int width = t - 1;
    std::int64_t gain = 0;
    forEachSubset(others, count, width, [&](std::uint8_t* members) {
        // The numbers come in the order they were chosen, while insertSorted needs them ascending.
        sortSmall(members, width);
        insertSorted(members, width, number);
        gain += closes(colexRank(members, t));
    });
    return gain;
}

// On false there is no hole and `hole` is left unwritten.
bool CoverageCounts::pickHole(std::uint64_t random, std::uint8_t* hole) const {
    if (exact_) {
        if (holeList_.empty()) {
            return false;
        }
        colexUnrank(holeList_[random % holeList_.size()], shape_.hits, shape_.numbers, hole);
        return true;
    }
    if (holes_ == 0) {
        return false;
    }
    // The first hole at or after a random draw: holes after a long covered stretch come
    // up more often, which a search does not mind.
    const std::size_t start = static_cast<std::size_t>(random % drawCover_.size());
    const std::uint8_t* base = drawCover_.data();
    // A byte of 0 is a draw with no covered T-set. If none follows the start, one must lie before
    // it, since holes_ is not 0, so the second search finds it.
    const void* found = std::memchr(base + start, 0, drawCover_.size() - start);
    if (found == nullptr) {
        found = std::memchr(base, 0, start);
    }
    // The place in drawCover_ is the draw's colex rank, which unranks to its M numbers.
    const auto draw = static_cast<Rank>(static_cast<const std::uint8_t*>(found) - base);
    colexUnrank(draw, shape_.drawn, shape_.numbers, hole);
    return true;
}

}  // namespace sysproof::wheel
