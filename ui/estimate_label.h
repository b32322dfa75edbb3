#pragma once

// The one-line text of the estimate label, shown after every file read. The same call
// decides whether the Test data button may be pressed.

#include <string>

#include "core/system_store.h"
#include "ui/control_ids.h"
#include "ui/window_port.h"
#include "verify/engine_options.h"
#include "verify/work_estimate.h"

namespace sysproof {

// "Number of checks:<total>  in about (<s1>+<s2>+<s3>)=<sum> seconds", every number
// in whole units, rounded half to even.
std::string formatWorkEstimate(const WorkEstimate& estimate);

// After every file read, in the seconds of the engine the run will use: with a
// system, the Test data button is enabled before the estimate is shown; without one,
// the label is emptied before the button is disabled, whatever an earlier read had
// left.
template <class P>
void showWorkEstimate(const SystemStore<P>& store, const EngineOptions& engine,
                      WindowPort& window) {
    if (store.highestNumber() > 0) {
        const WorkEstimate estimate =
            computeWorkEstimate<P>(store.lineCount(), store.highestNumber(), engine);
        window.enableControl(control::testData, true);
        window.setControlText(control::estimate, formatWorkEstimate(estimate));
    } else {
        window.setControlText(control::estimate, "");
        window.enableControl(control::testData, false);
    }
}

}  // namespace sysproof
