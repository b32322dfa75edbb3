#pragma once

// The fewest lines any wheel of a shape can have, as far as a short proof shows:
//  - T = M (every T-set in some line): the Schönheim bound,
//    ceil(v/K * ceil((v-1)/(K-1) * ... ceil((v-T+1)/(K-T+1)))).
//  - T = 2 < M: the pairs that lie in lines form a graph in which every M numbers hold
//    an edge; by Turán's theorem it has at least the edges of M-1 disjoint cliques of
//    near-equal sizes over the v numbers, and a line gives at most C(K, 2) of them.
//  - otherwise 1 when a draw exists (no line covers nothing), as no cheap proof is kept.

#include <cstdint>

#include "wheel/wheel_shape.h"

namespace sysproof::wheel {

std::int64_t lowerBound(int numbers, int lineSize, Guarantee guarantee);

}  // namespace sysproof::wheel
