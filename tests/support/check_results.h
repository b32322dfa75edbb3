#pragma once

// A check pass's results compared slot by slot, as text, so that a difference shows the
// whole histogram or subset at once. Every test that holds one check engine to another
// compares through this.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "verify/pass_results.h"

namespace sysproof::testing {

inline std::string slotText(const HitHistogram& values) {
    std::ostringstream out;
    for (const std::int32_t v : values) {
        out << v << ' ';
    }
    return out.str();
}

inline void expectSameCheck(const PassResults& expected, const PassResults& actual) {
    EXPECT_EQ(slotText(actual.worst), slotText(expected.worst)) << "worst histogram";
    EXPECT_EQ(slotText(actual.firstBad), slotText(expected.firstBad)) << "first bad combination";
    EXPECT_EQ(actual.testedCount, expected.testedCount) << "tested count";
    EXPECT_EQ(slotText(actual.hit), slotText(expected.hit)) << "last histogram";
}

}  // namespace sysproof::testing
