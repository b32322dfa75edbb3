#pragma once

// --fill, --trim and --build without any face: the file read exactly as --check reads it,
// within the clock of the request's seconds, the search, the wheel found judged by the
// analysis engine, then written whole (or not at all, and never over the file read) as a
// system file the programs read back: combination numbers from 1, numbers ascending,
// CR LF. A wheel the judge refuses is a fault of the program and is never written.
//
// The run ends with the wheel in a temporary file beside its target and the record of
// numbers; placeWheel then puts it in its place. Between the two a face renders what it
// will answer, so that all the memory the answer needs is had before the wheel replaces
// what was there.

#include <string>

#include "core/game.h"
#include "session/output_files.h"
#include "session/system_analysis.h"
#include "session/wheel_record.h"
#include "wheel/checked_wheel.h"
#include "wheel/wheel_search.h"

namespace sysproof {

// How far a wheel run came, for the face to say it and the program to end with.
enum class WheelStop {
    ready,          // judged, and written to its temporary file: placeWheel puts it in place
    placed,         // in its place
    wrongRequest,   // the request, the file read or the output can give no wheel
    readFailed,     // the file could not be opened or not read to its end: record.read says why
    storeShort,     // the file was read, but its lines cannot all be held
    memoryRefused,  // the memory, or a thread, for some step could not be had
    outOfTime,      // the file not read, or no wheel that holds found, in the seconds given
    judgeRefused,   // the wheel found failed its exact judging: a fault, never written
    outputLost,     // the wheel could not take its place
};

// Told of the run's phases as they come, on the thread that runs it, for a progress line.
class WheelProgressSink {
  public:
    virtual ~WheelProgressSink() = default;
    // A phase without counts of its own, by name: "reading the file", "searching".
    virtual void phase(const std::string& name) = 0;
    // The search's counts now and then while it runs.
    virtual void progress(const wheel::WheelProgress& progress) = 0;
    // The phases so far are over: whatever shows them goes before anything else is said.
    virtual void phasesEnded() = 0;
};

struct WheelRun {
    WheelStop stop = WheelStop::ready;
    // Why no wheel was written, a sentence without the program's name; "" when one was
    // and for readFailed, whose words are the reader's.
    std::string sentence;
    WheelRecord record;   // whole once ready; for readFailed, the file and its read
    OutputFiles outputs;  // the wheel's temporary file until it is placed

    bool found() const { return stop == WheelStop::ready || stop == WheelStop::placed; }
};

// request.file is the path to read, as every message names it. progress: null for a run
// that shows nothing. searcher: the search itself, which a test may replace by one that
// breaks the guarantee on purpose.
WheelRun runWheelFlow(const Game& game, const WheelRequest& request, AnalysisStore& store,
                      WheelProgressSink* progress,
                      const wheel::WheelSearcher& searcher = wheel::searchWheel);

// "the memory for WHAT cannot be had; no wheel was written.": what a run says when memory,
// or a thread, is refused before the wheel is in its place.
std::string wheelMemorySentence(const std::string& what);

// The wheel of a ready run in its place, the seconds of its writing added to the record;
// stop becomes placed, or outputLost with the sentence that says why.
void placeWheel(WheelRun& run, WheelProgressSink* progress);

}  // namespace sysproof
