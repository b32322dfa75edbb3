// The analysis engines for the 7/39 game, compiled once.

#include "verify/analysis/analysis_passes.h"

namespace sysproof {
template void analyzeSystemPass<Lotto7of39>(int, EngineKind, const LinesView&,
                                            const EnumeratedNumbers<Lotto7of39>&,
                                            const AnalysisSettings&, AnalysisPassResult&);
}  // namespace sysproof
