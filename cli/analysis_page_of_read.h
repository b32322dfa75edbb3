#pragma once

// The analysis page of a wheel already read, as the window's dialog and its "Analyze this
// wheel" button show it (ui/analyze_dialog.h): the same record and page as
// `--analyze FILE --report OUT.html`, with the page's quick fills.

#include <string>

#include "cli/analyze_run.h"
#include "core/game.h"
#include "session/check_record.h"
#include "session/system_analysis.h"

namespace sysproof {

inline std::string analysisPageOfRead(const Game& game, const AnalysisStore& store,
                                      const CheckRecord& read, const std::string& file) {
    AnalyzeOptions options;
    options.run.file = file;
    AnalyzeRecord record = analyzeReadSystem(game, options, store, read, nullptr);
    record.quickFills = quickFills(record, store.lines());
    return analyzeHtml(record);
}

}  // namespace sysproof
