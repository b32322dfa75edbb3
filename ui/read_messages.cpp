#include "ui/read_messages.h"

namespace sysproof {

std::string openFailureSentence(std::string_view path, const ReadStats& stats) {
    return "cannot read \"" + std::string(path) +
           "\": " + (stats.openFailure.empty() ? "it cannot be opened" : stats.openFailure) + ".";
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
    if (!stats.opened) {
        return openFailureSentence(path, stats);
    }
    const std::string misaligned = misalignmentMessage(stats.alignment);
    if (!anyValidLine) {
        return misaligned.empty() ? noValidLineSentence()
                                  : noValidLineSentence() + "\n\n" + misaligned;
    }
    return misaligned;
}

}  // namespace sysproof
