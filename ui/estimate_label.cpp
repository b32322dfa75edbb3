/*
 * Builds the estimate line from a pass-by-pass work estimate and keeps the label and the Test data
 * button in step with whether the record holds a system.
 */
#include "ui/estimate_label.h"

#include "ui/control_ids.h"
#include "ui/digit_mask.h"
#include "ui/window_texts.h"

namespace sysproof {

std::string formatWorkEstimate(const WorkEstimate& estimate) {
    const auto seconds = [](long double value) {
        return trimSpaces(formatMasked(value, masks::estimateSeconds));
    };
    std::string text = "Number of checks:";
    text += trimSpaces(formatMasked(estimate.totalChecks, masks::totalChecks));
    text += "  in about (";
    // Each number is rounded on its own, so the parts need not add up to the sum shown: passes of
    // 0.5 and 0.5 with a total of 1 read "(0+0)=1".
    for (std::size_t pass = 0; pass < estimate.passCount; ++pass) {
        text += pass > 0 ? "+" : "";
        text += seconds(estimate.passSeconds[pass]);
    }
    text += ")=";
    text += seconds(estimate.totalSeconds);
    text += " seconds";
    return text;
}

void showWorkEstimate(const CheckRecord& record, WindowPort& window) {
    if (record.hasSystem()) {
        window.enableControl(control::testData, true);
        window.setControlText(control::estimate, estimateText(record));
    } else {
        window.setControlText(control::estimate, "");
        window.enableControl(control::testData, false);
    }
}

}  // namespace sysproof
