#pragma once

// What the Test data button does: the profile's three coverage passes one after the
// other, each at high process priority and timed by a steady clock, each column of
// the result grid written as soon as its pass has ended. The window stays disabled
// from before the first pass to after the last cell.

#include <cstddef>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "ui/result_grid.h"
#include "ui/window_port.h"
#include "verify/coverage_pass.h"
#include "verify/pass_results.h"

namespace sysproof {

// Lets the headless check see every pass's results before the next pass overwrites
// them. Called after the pass's cells have been written.
class PassObserver {
  public:
    virtual ~PassObserver() = default;
    virtual void passEnded(int passIndex, int subsetSize, const PassResults& results,
                           double seconds) = 0;
};

// Puts every result cell back to its text before any run; control 1040 keeps its
// own text.
inline void clearResultGrid(WindowPort& window) {
    for (const CellText& cell : clearedGridTexts()) {
        window.setControlText(cell.controlId, cell.text);
    }
}

// Does nothing without a system (highestNumber <= 0). The priority is raised only
// around the passes themselves: the clock readings sit just inside it and all the
// display work just outside, so the passes alone run at high priority.
template <class P>
void runVerification(const SystemStore<P>& store, PassResults& results, WindowPort& window,
                     ProcessPort& process, const EngineOptions& options,
                     PassObserver* observer = nullptr) {
    if (store.highestNumber() <= 0) {
        return;
    }
    window.enableWindow(false);
    for (int pass = 0; pass < 3; ++pass) {
        const int subsetSize = P::passSizes[static_cast<std::size_t>(pass)];
        resetPassResults<P>(results);
        process.setPriorityClass(PriorityClass::High);
        // Steady, not the time of day: midnight or a clock put back during a pass must
        // not change the time it shows.
        const double start = process.steadySeconds();
        runCoveragePass<P>(subsetSize, store.lines(), store.highestNumber(), results, options);
        const double end = process.steadySeconds();
        process.setPriorityClass(PriorityClass::Normal);

        const double seconds = end - start;
        for (const CellText& cell : passCellTexts<P>(pass, results, seconds)) {
            window.setControlText(cell.controlId, cell.text);
        }
        if (observer != nullptr) {
            observer->passEnded(pass, subsetSize, results, seconds);
        }
    }
    window.enableWindow(true);
}

}  // namespace sysproof
