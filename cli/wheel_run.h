#pragma once

// --fill, --trim and --build: the file read exactly as --check reads it, the search,
// the wheel found judged by the analysis engine, then written whole (or not at all, and
// never over the file read) as a system file the programs read back: combination
// numbers from 1, numbers ascending, CR LF. A wheel the judge refuses is a fault of the
// program and is never written (exitWheelRefused).

#include <string>
#include <vector>

#include "cli/check_arguments.h"
#include "cli/check_run.h"
#include "cli/wheel_arguments.h"
#include "core/game.h"
#include "session/game_store.h"
#include "session/system_analysis.h"
#include "session/wheel_file_text.h"
#include "ui/exit_status.h"
#include "ui/store_reservation.h"
#include "wheel/checked_wheel.h"

namespace sysproof {

// store: where fill and trim read the file; build reads none. searcher: the search
// itself, which a test may replace by one that breaks the guarantee on purpose.
int runHeadlessWheel(const Game& game, const WheelOptions& options, AnalysisStore& store,
                     HeadlessStreams streams,
                     const wheel::WheelSearcher& searcher = wheel::searchWheel);

}  // namespace sysproof
