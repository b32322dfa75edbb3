#pragma once

// The results of shares of an analysis's passes as text, for the trip from the worker
// that walked them to the worker that adds them up (workers share no memory).

#include <optional>
#include <string>
#include <vector>

#include "verify/analysis/analysis_result.h"

namespace sysproof::web {

std::string shareText(const AnalysisPassResult& share);

// A JSON list per pass of the texts of its shares, in the shares' order, back as
// results; nothing when the text is not that.
std::optional<std::vector<std::vector<AnalysisPassResult>>> sharesOfPasses(const std::string& text);

}  // namespace sysproof::web
