#include "ui/read_messages.h"

namespace sysproof {

std::string readFailureSentence(std::string_view path, const ReadStats& stats) {
    const std::string& reason = stats.opened ? stats.readFailure : stats.openFailure;
    return "cannot read \"" + std::string(path) +
           "\": " + (reason.empty() ? "it cannot be opened" : reason) + ".";
}

std::string noValidLineSentence() {
    return "The file holds no valid line, so there is nothing to test.";
}

std::string_view likelyCauseText(MisalignmentCause cause) {
    switch (cause) {
        case MisalignmentCause::emptyLine:
            return "an empty line";
        case MisalignmentCause::fieldTooMany:
            return "a field too many";
        case MisalignmentCause::fieldTooFew:
            return "a field too few";
        case MisalignmentCause::bareLineFeed:
            return "a line end of LF alone, where the lines before end in CR LF";
        case MisalignmentCause::none:
            break;
    }
    return "";
}

std::string misalignmentMessage(const RecordAlignment& alignment) {
    if (alignment.misalignedRecords == 0) {
        return "";
    }
    const std::string records = alignment.misalignedRecords == 1
                                    ? "1 record does"
                                    : std::to_string(alignment.misalignedRecords) + " records do";
    return records + " not start at the beginning of a line, the first on line " +
           std::to_string(alignment.firstLine) + "; line " + std::to_string(alignment.causeLine) +
           " most likely holds " + std::string(likelyCauseText(alignment.cause)) +
           ". Records are counted in fields, not in lines, so every record after it is read "
           "shifted.";
}

std::string readOutcomeMessage(std::string_view path, const ReadStats& stats, bool anyValidLine) {
    if (stats.failed()) {
        return readFailureSentence(path, stats);
    }
    const std::string misaligned = misalignmentMessage(stats.alignment);
    if (!anyValidLine) {
        return misaligned.empty() ? noValidLineSentence()
                                  : noValidLineSentence() + "\n\n" + misaligned;
    }
    return misaligned;
}

}  // namespace sysproof
