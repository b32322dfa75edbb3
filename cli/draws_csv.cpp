/*
 * Renders a judged draw record as CSV text, one row per draw in the order of the history. The
 * header ends with one column per tier label, and each row ends with that draw's line count per
 * tier, so both follow the tiers' order.
 */
#include <string>

#include "cli/draws_output.h"
#include "ui/draw_messages.h"

namespace sysproof {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal put in front of a
// temporary string.
std::string drawsCsv(const DrawRecord& record) {
    const DrawResults& results = record.results;
    std::string csv = "draw,line,date or draw number,numbers,prize";
    for (const std::string& tier : record.tierLabels) {
        csv += ",lines ";
        csv += tier;
    }
    csv += "\r\n";
    for (std::int32_t d = 0; d < results.drawCount; ++d) {
        const DrawLabel& label = record.history.label(d);
        const int best = results.bestTier[static_cast<std::size_t>(d)];
        csv += std::to_string(d + 1);
        csv += ',';
        csv += std::to_string(record.history.line(d));
        csv += ',';
        csv += label.kind == DrawLabel::Kind::number ? std::to_string(label.number)
                                                     : drawLabelText(label);
        // The numbers are joined by spaces and a plus sign, so they stay inside one
        // comma-separated field.
        csv += ',';
        csv += drawNumbersText(record, d);
        csv += ',';
        // A negative best tier means no prize and leaves the field empty.
        csv += best < 0 ? std::string() : record.tierLabels[static_cast<std::size_t>(best)];
        for (const std::int32_t lines : results.linesOfDraw(d)) {
            csv += ',';
            csv += std::to_string(lines);
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace sysproof
