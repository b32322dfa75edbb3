#pragma once

// From a pass size known at run time to the engine compiled for it: the one place that
// turns j into a template argument.

#include <cstddef>
#include <utility>

namespace sysproof {

// Calls f.template operator()<J>() for the J of P::passSizes equal to j; nothing when
// j is none of them.
template <class P, class F>
void withPassSize(int j, F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        static_cast<void>(
            ((j == P::passSizes[I] ? (f.template operator()<P::passSizes[I]>(), true) : false) ||
             ...));
    }
    (std::make_index_sequence<P::passSizes.size()>{});
}

}  // namespace sysproof
