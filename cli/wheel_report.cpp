/*
 * Renders one finished wheel record either as lines of text or as a JSON object. Both faces read
 * the same fields and change nothing, so they can be made again whenever the record has moved on.
 * The text drops lines that would say nothing and rounds its times, while the JSON keeps the plain
 * values and leaves out only the keys about a file when none is named.
 */
#include "cli/wheel_report.h"

#include <cstdio>

#include "cli/check_json.h"
#include "cli/json_layout.h"
#include "core/shown_name.h"
#include "ui/read_messages.h"

namespace sysproof {

namespace {

std::string guaranteeText(const WheelRecord& record) {
    return std::to_string(record.hits) + " if " + std::to_string(record.drawn);
}

// Zero holes is the one case that counts as holding. One hole gives "misses (1 hole)", two give
// "misses (2 holes)".
std::string holesText(std::int64_t holes) {
    return holes == 0 ? "holds (no hole)"
                      : "misses (" + std::to_string(holes) + (holes == 1 ? " hole)" : " holes)");
}

// "5 if 7, 4 if 6, 3 if 5 (holes below 4: 0, 12, 108)", as the analysis's summary says it.
std::string passesText(const std::vector<WheelPass>& passes, int holeLevel) {
    std::string guarantees;
    std::string holes;
    // One walk fills both lists, so the position ties them together: in the example above, 12 is
    // the hole count of "4 if 6". A separator goes in only once a list has text, which leaves no
    // comma at either end.
    for (const WheelPass& pass : passes) {
        guarantees += (guarantees.empty() ? "" : ", ") + std::to_string(pass.guarantee) + " if " +
                      std::to_string(pass.size);
        holes += (holes.empty() ? "" : ", ") + std::to_string(pass.holes);
    }
    return guarantees + " (holes below " + std::to_string(holeLevel) + ": " + holes + ")";
}

Json passesJson(const std::vector<WheelPass>& passes) {
    // Starts as an array, so a record without passes still gives a list, an empty one.
    Json list = Json::array();
    for (const WheelPass& pass : passes) {
        list.push_back(Json{{"size", pass.size},
                            {"subsets", pass.subsets},
                            {"guarantee", pass.guarantee},
                            {"holes", pass.holes}});
    }
    return list;
}

std::string secondsText(double seconds) {
    char text[32];
    // The size passed in bounds the write, and the text is always terminated. A time of 0.004
    // shows as 0.00, so a zero here means short and not unmeasured.
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

std::string wheelReport(const Game& game, const WheelRecord& record) {
    std::string text;
    text += std::string(record.programName) + " " + std::string(wheelTaskName(record.task)) +
            ", game " + std::string(record.game) + ": " + guaranteeText(record) + " over " +
            std::to_string(record.numberCount) + " numbers, lines of " +
            std::to_string(record.lineSize) + "\n";
    if (!record.file.empty()) {
        text += "Read: " + shownName(record.file) + "\n";
    }
    // The message is fetched once and doubles as the test: an empty one means there is nothing to
    // warn of.
    if (const std::string skipped = skippedLinesMessage(record.read, gameWords(game));
        !skipped.empty()) {
        text += "warning: " + skipped + "\n";
    }
    text += "Written: " + shownName(record.out) + "\n";
    // A trim only removes and the others only add: a trim that kept every line says so
    // in its own word, "(0 removed)".
    const std::int64_t change = record.linesAfter - record.linesBefore;
    // Going from 120 lines to 113 gives a change of -7 and prints "7 removed"; 120 to 125 prints
    // "5 added". The sign is turned below only when this is true, so the printed count is never
    // negative.
    const bool removes = change < 0 || (change == 0 && record.task == wheel::WheelTask::trim);
    text += "Lines: " + std::to_string(record.linesBefore) + " before, " +
            std::to_string(record.linesAfter) + " after (" +
            (removes ? std::to_string(-change) + " removed)" : std::to_string(change) + " added)") +
            "\n";
    text +=
        "Guarantee " + guaranteeText(record) + " before: " + holesText(record.holesBefore) + "\n";
    text += "Guarantee " + guaranteeText(record) + " after: " + holesText(record.holesAfter) + "\n";
    // An empty list would print a label with no guarantees after it, so each of the two lines
    // depends on its own list.
    if (!record.passesBefore.empty()) {
        text += "Passes before: " + passesText(record.passesBefore, record.holeLevel) + "\n";
    }
    if (!record.passesAfter.empty()) {
        text += "Passes after: " + passesText(record.passesAfter, record.holeLevel) + "\n";
    }
    // A bound of one line holds for every wheel and tells the player nothing.
    if (record.lowerBound > 1) {
        text += "Lower bound: " + std::to_string(record.lowerBound) +
                " lines (no wheel of this shape has fewer)\n";
    }
    text += "Time: " + secondsText(record.seconds) + " s on " + std::to_string(record.threads) +
            (record.threads == 1 ? " thread, " : " threads, ") +
            std::to_string(record.candidatesScored) + " candidate lines scored\n";
    // Reading, search and writing stand without a thread count here; only judging has its own,
    // which may differ from the one on the Time line.
    const WheelRecord::Phases& phases = record.phases;
    text += "Phases: reading " + secondsText(phases.reading) + " s, search " +
            secondsText(phases.search) + " s, judging " + secondsText(phases.judging) + " s on " +
            std::to_string(record.judgingThreads) +
            (record.judgingThreads == 1 ? " thread" : " threads") + ", writing " +
            secondsText(phases.writing) + " s\n";
    // The order of the two tests matters: when both flags are set, only this narrower reason is
    // printed. The JSON gives both flags as they are.
    if (record.countsUnbuilt) {
        text +=
            "Stopped: the time ran out before the file's lines were counted; the lines are "
            "the file's own\n";
    } else if (record.timeRanOut) {
        text +=
            "Stopped: the time ran out before the search's work was done; the same seed may "
            "give another wheel\n";
    }
    return text;
}

// The file name goes in as it stands, where the text report passes it through shownName first.
std::string wheelJson(const Game& game, const WheelRecord& record) {
    Json object;
    object["program"] = record.programName;
    object["game"] = record.game;
    object["task"] = wheelTaskName(record.task);
    object["guarantee"] = {{"hits", record.hits}, {"drawn", record.drawn}};
    object["lineSize"] = record.lineSize;
    object["numbers"] = record.numberCount;
    // Both keys are present or absent together, so a reader of the object can test either one to
    // learn whether a file was named.
    if (!record.file.empty()) {
        object["file"] = record.file;
        object["skippedLines"] = skippedLinesJson(record.read, gameWords(game));
    }
    object["out"] = record.out;
    object["linesBefore"] = record.linesBefore;
    object["linesAfter"] = record.linesAfter;
    // At least one of the two counts is zero: 120 lines before and 113 after give 0 added and 7
    // removed. The type is spelled out because the literal 0 is an int, and std::max cannot deduce
    // one type from two.
    object["linesAdded"] = std::max<std::int64_t>(0, record.linesAfter - record.linesBefore);
    object["linesRemoved"] = std::max<std::int64_t>(0, record.linesBefore - record.linesAfter);
    object["holesBefore"] = record.holesBefore;
    object["holesAfter"] = record.holesAfter;
    // Derived from the hole counts above rather than stored, so the two answers cannot disagree.
    object["holdsBefore"] = record.holesBefore == 0;
    object["holdsAfter"] = record.holesAfter == 0;
    object["holeLevel"] = record.holeLevel;
    object["passesBefore"] = passesJson(record.passesBefore);
    object["passesAfter"] = passesJson(record.passesAfter);
    // Given even when it is 1, a value the text report leaves out.
    object["lowerBound"] = record.lowerBound;
    // Unrounded, unlike the two decimals of the report, as are the phase times below.
    object["seconds"] = record.seconds;
    object["phaseSeconds"] = {{"reading", record.phases.reading},
                              {"search", record.phases.search},
                              {"judging", record.phases.judging},
                              {"writing", record.phases.writing}};
    object["threads"] = record.threads;
    object["judgingThreads"] = record.judgingThreads;
    object["candidatesScored"] = record.candidatesScored;
    object["timeRanOut"] = record.timeRanOut;
    object["countsUnbuilt"] = record.countsUnbuilt;
    return layeredJson(object);
}

}  // namespace sysproof
