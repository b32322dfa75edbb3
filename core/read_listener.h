#pragma once

// The four things a file read tells the window, in the order they can happen.

#include <cstdint>
#include <string>

#include "core/line_shape.h"
#include "core/read_mode.h"
#include "core/record_alignment.h"
#include "core/skipped_lines.h"

namespace sysproof {

class ReadListener {
  public:
    virtual ~ReadListener() = default;
    // Once, first, before the file is opened.
    virtual void readStarted() = 0;
    // A valid record raised highestNumber, before that record is counted.
    virtual void highestRaised(std::int32_t highestNumber) = 0;
    // After each stored line; lineCount is the store's new count.
    virtual void lineStored(std::int32_t lineCount) = 0;
    // Once, last, after the file is closed, also when the open failed.
    virtual void readEnded() = 0;
};

// What the window never shows but the headless check reports.
struct ReadStats {
    ReadMode mode = ReadMode::byLines;
    bool opened = false;
    std::string openFailure;           // why the open failed, in plain words
    std::string readFailure;           // why the read stopped before the end, if it did
    bool outOfTime = false;            // the read's deadline came before the file's end
    std::int64_t records = 0;          // records read (by lines: lines that hold a field)
    std::int64_t validRecords = 0;     // also those past the store's capacity
    SkippedLines skipped;              // by lines: what was skipped, and why
    std::int64_t carriageReturns = 0;  // CR bytes seen as separators
    std::int64_t lineFeeds = 0;        // LF bytes seen, skipped or ending lines
    RecordAlignment alignment;         // records that do not fall on the lines (by lines: none)
    LineShape shape;                   // what the file's lines hold, field by field

    std::int64_t skippedRecords() const { return records - validRecords; }
    // The file could not be opened, or not read to its end: what was read is not the file.
    bool failed() const { return !opened || !readFailure.empty(); }
    // The file ends its lines with LF alone (which then end fields as CRs do).
    bool lineFeedOnly() const { return lineFeeds > 0 && carriageReturns == 0; }
};

}  // namespace sysproof
