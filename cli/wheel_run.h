#pragma once

// --fill, --trim and --build on the command line: the flow of session/wheel_flow.h, its
// phases on a terminal's progress line, then the record as the report or the JSON object,
// and the exit status of how the run stopped (a wheel the judge refuses is
// exitWheelRefused, and is never written).

#include <string>

#include "cli/check_run.h"
#include "cli/invocation.h"
#include "core/game.h"
#include "session/system_analysis.h"
#include "session/wheel_flow.h"
#include "wheel/checked_wheel.h"

namespace sysproof {

// store: where fill and trim read the file; build reads none. searcher: the search
// itself, which a test may replace by one that breaks the guarantee on purpose.
int runHeadlessWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
                     HeadlessStreams streams,
                     const wheel::WheelSearcher& searcher = wheel::searchWheel);

// Why a run wrote no wheel, without the program's name: the reader's words where the file
// could not be read.
std::string wheelStopSentence(const WheelRun& run);

}  // namespace sysproof
