#pragma once

// Names for the cases of a parameterised test. GoogleTest's default name is the case's
// index, and CTest shows the case's printed bytes instead, heap addresses among them: a
// name made of the case's own parameters reads the same in every run and says which
// case failed.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace sysproof::testing {

// TEXT as a test name, which may hold letters, digits and '_' alone: each run of other
// characters becomes one '_', none at either end; "empty" when nothing is left.
inline std::string testNameOf(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

// The generator for cases that carry a `name` of their own.
struct CaseNamed {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return testNameOf(info.param.name);
    }
};

}  // namespace sysproof::testing
