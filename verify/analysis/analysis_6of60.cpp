// The analysis engines for the 6/60 game, compiled once.

#include "verify/analysis/analysis_passes.h"

namespace sysproof {
template void analyzeSystemPass<Lotto6of60>(int, EngineKind, const LinesView&,
                                            const EnumeratedNumbers<Lotto6of60>&,
                                            const AnalysisSettings&, AnalysisPassResult&);
}  // namespace sysproof
