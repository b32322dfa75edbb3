/*
 * Turns what the reader noticed about a file into whole sentences for the report, in a fixed
 * order: misalignment, likely shape, then skipped input. An empty list means there is nothing to
 * warn about.
 */
#include "cli/analyze_figures.h"

#include "ui/read_messages.h"

namespace sysproof::figures {

std::vector<std::string> readWarnings(const AnalyzeRecord& record) {
    std::vector<std::string> warnings;
    if (const std::string misaligned = misalignmentMessage(record.alignment); !misaligned.empty()) {
        warnings.push_back(misaligned);
    }
    if (!record.likelyShape.empty()) {
        warnings.push_back(record.likelyShape);
    }
    // A file read by lines keeps its skip message even when no line was read, and then only the
    // sentence about verdicts falls away. Skipped records with no line read give no warning here.
    if (record.byLines) {
        if (!record.skippedLinesMessage.empty()) {
            warnings.push_back(record.skippedLinesMessage +
                               (record.lineCount > 0
                                    ? " Every verdict below describes only the " +
                                          counted(record.lineCount, "line", "lines") +
                                          " read, not the file as it was meant."
                                    : std::string()));
        }
    } else if (record.skippedRecords > 0 && record.lineCount > 0) {
        warnings.push_back(counted(record.skippedRecords, "record was", "records were") +
                           " skipped: every verdict below describes only the " +
                           counted(record.lineCount, "line", "lines") +
                           " read, not the file as it was meant.");
    }
    return warnings;
}

}  // namespace sysproof::figures
