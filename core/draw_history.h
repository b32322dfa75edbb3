#pragma once

// The draws a game has already had, in the order of the file that lists them: each
// draw's main numbers and its bonus or extra numbers, ascending within each group, the
// draw's number or date when the file gives one, and the line it stands on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/draw_label.h"
#include "core/game_shape.h"

namespace sysproof {

// The most numbers a draw holds: 7 main and 3 bonus or extra numbers.
inline constexpr int mostDrawNumbers = gameShapeMostPicks + gameShapeMostExtras;

// What one draw of a game holds: pickSize numbers of 1..poolSize, then extraCount bonus
// numbers from the rest of that pool, or extras of a second pool 1..secondPool.
inline int numbersPerDraw(const GameShape& shape) {
    return shape.pickSize + shape.extraCount;
}

// The highest bonus or extra number a draw may hold.
inline int highestExtraNumber(const GameShape& shape) {
    return shape.hasSecondPool() ? shape.secondPool : shape.poolSize;
}

class DrawHistory {
  public:
    explicit DrawHistory(GameShape shape) : shape_(shape) {}

    const GameShape& shape() const { return shape_; }
    std::int32_t count() const { return static_cast<std::int32_t>(lines_.size()); }

    // numbers: pickSize main numbers, then extraCount extras, each group ascending.
    void add(const std::int32_t* numbers, const DrawLabel& label, std::int64_t line) {
        numbers_.insert(numbers_.end(), numbers, numbers + numbersPerDraw(shape_));
        labels_.push_back(label);
        lines_.push_back(line);
    }

    std::span<const std::int32_t> mainNumbers(std::int32_t draw) const {
        return {numbers_.data() + offset(draw), static_cast<std::size_t>(shape_.pickSize)};
    }
    std::span<const std::int32_t> extraNumbers(std::int32_t draw) const {
        return {numbers_.data() + offset(draw) + shape_.pickSize,
                static_cast<std::size_t>(shape_.extraCount)};
    }
    const DrawLabel& label(std::int32_t draw) const {
        return labels_[static_cast<std::size_t>(draw)];
    }
    // The line of the file it stands on, from 1.
    std::int64_t line(std::int32_t draw) const { return lines_[static_cast<std::size_t>(draw)]; }

    void clear() {
        numbers_.clear();
        labels_.clear();
        lines_.clear();
    }

  private:
    std::size_t offset(std::int32_t draw) const {
        return static_cast<std::size_t>(draw) * static_cast<std::size_t>(numbersPerDraw(shape_));
    }

    GameShape shape_;
    std::vector<std::int32_t> numbers_;
    std::vector<DrawLabel> labels_;
    std::vector<std::int64_t> lines_;
};

}  // namespace sysproof
