#pragma once

// A read that nobody watches: the benchmarks and the analysis read a file without a
// window to tell.

#include <cstdint>

#include "core/read_listener.h"

namespace sysproof {

class SilentReadListener : public ReadListener {
  public:
    void readStarted() override {}
    void highestRaised(std::int32_t) override {}
    void lineStored(std::int32_t) override {}
    void readEnded() override {}
};

}  // namespace sysproof
