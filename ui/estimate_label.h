#pragma once

// The one-line text of the estimate label, shown after every file read. The same call
// decides whether the Test data button may be pressed.

#include <string>

#include "session/check_record.h"
#include "ui/window_port.h"
#include "verify/work_estimate.h"

namespace sysproof {

// "Number of checks:<total>  in about (<s1>+<s2>+<s3>)=<sum> seconds", every number
// in whole units, rounded half to even.
std::string formatWorkEstimate(const WorkEstimate& estimate);

// After every file read, in the seconds of the engine the run will use: with a
// system, the Test data button is enabled before the estimate is shown; without one,
// the label is emptied before the button is disabled, whatever an earlier read had
// left.
void showWorkEstimate(const CheckRecord& record, WindowPort& window);

}  // namespace sysproof
