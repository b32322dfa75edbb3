#pragma once

// Records are counted in fields, not in lines, so one empty line, one trailing comma or
// one missing field shifts every later record off its line without a word from the
// reading rules. This keeps count of the records that do not begin a line and makes
// the likeliest guess at what the file holds where the first one went astray.

#include <cstdint>

namespace sysproof {

enum class MisalignmentCause : std::uint8_t {
    none,
    emptyLine,
    fieldTooMany,
    fieldTooFew,
    bareLineFeed,  // an LF without its CR, in a file whose lines end in CRs
};

struct RecordAlignment {
    std::int64_t misalignedRecords = 0;  // records that do not start where a line does
    std::int64_t firstLine = 0;          // the line the first of them starts on; 0 when none
    MisalignmentCause cause = MisalignmentCause::none;
    std::int64_t causeLine = 0;  // the line the cause most likely stands on; 0 when none
};

class RecordAlignmentTracker {
  public:
    // Called as each record begins: the line it begins on, whether it begins that line,
    // the latest empty line met so far and the latest line ended by a bare LF where LFs
    // are skipped (0 when none).
    void recordStarts(std::int64_t line, bool atLineStart, std::int64_t lastEmptyLine,
                      std::int64_t lastBareLineFeed) {
        if (!atLineStart) {
            if (alignment_.misalignedRecords == 0) {
                diagnose(line, lastEmptyLine, lastBareLineFeed);
            }
            ++alignment_.misalignedRecords;
        }
        previousStartLine_ = line;
    }

    const RecordAlignment& alignment() const { return alignment_; }

  private:
    // The record before the first stray one began its line (every earlier one did).
    // Ending on its own line, it took more fields than the line held; running onto a
    // later line, it lacked fields there: because a bare LF, which is skipped, joined
    // the last field of a line to the first of the next, or a line was empty, or a line
    // holds a field too few.
    void diagnose(std::int64_t line, std::int64_t lastEmptyLine, std::int64_t lastBareLineFeed) {
        alignment_.firstLine = line;
        if (previousStartLine_ == line) {
            alignment_.cause = MisalignmentCause::fieldTooMany;
            alignment_.causeLine = line;
        } else if (lastBareLineFeed >= previousStartLine_ && lastBareLineFeed < line) {
            alignment_.cause = MisalignmentCause::bareLineFeed;
            alignment_.causeLine = lastBareLineFeed;
        } else if (lastEmptyLine >= previousStartLine_ && lastEmptyLine < line) {
            alignment_.cause = MisalignmentCause::emptyLine;
            alignment_.causeLine = lastEmptyLine;
        } else {
            alignment_.cause = MisalignmentCause::fieldTooFew;
            alignment_.causeLine = previousStartLine_;
        }
    }

    RecordAlignment alignment_;
    std::int64_t previousStartLine_ = 0;
};

}  // namespace sysproof
