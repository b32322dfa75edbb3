#pragma once

// Where an analysis hands the rows of its holes (verify/analysis/hole_rows.h), apart from
// the rows, so that code which only asks for a run does not compile their formatting.

#include <string_view>

namespace sysproof {

// Takes the rows of every hole, in order, piece by piece. A sink that fails keeps its
// failure and ignores what follows.
class HoleSink {
  public:
    virtual ~HoleSink() = default;
    virtual void write(std::string_view rows) = 0;
};

}  // namespace sysproof
