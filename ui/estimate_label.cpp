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
    text += seconds(estimate.passSeconds[0]);
    text += "+";
    text += seconds(estimate.passSeconds[1]);
    text += "+";
    text += seconds(estimate.passSeconds[2]);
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
