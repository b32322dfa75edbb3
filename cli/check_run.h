#pragma once

// `--check FILE`: what a user does in the window, without one. FILE read as the window
// reads a file named on its command line, then "Test data" if the read enabled it, by
// the same check session the window uses; then the record, as JSON (with the texts the
// window would show), as comma-separated rows (--csv) or as a readable report.

#include <ostream>
#include <string>
#include <string_view>

#include "cli/check_arguments.h"
#include "core/game.h"
#include "session/check_record.h"
#include "session/check_session.h"
#include "ui/exit_status.h"
#include "verify/pass_progress.h"

namespace sysproof {

struct HeadlessStreams {
    std::ostream& out;  // the JSON object or the report, nothing else
    std::ostream& err;  // messages, and the progress line
    // Show the progress line of long passes on err (err is a terminal).
    bool progressLine = false;
};

// Writes a whole answer to out. When out refuses it (a full disk, a closed pipe) it
// says so on err and answers exitOutputLost, so a script never takes a lost answer for
// a success; otherwise it answers status. after: what outputs that are standard output
// itself hold (OutputFiles::takeStandardOutput), written after the answer.
int writeAnswer(std::string_view programName, const std::string& answer, int status,
                HeadlessStreams streams, const std::string& after = {});

// What the JSON object carries beside the record: the texts the window would show, or,
// from a program without a window, the game's rules.
enum class CheckJsonExtras { windowLabels, gameRules };

// The check itself, with no rendering: FILE read as "read file" reads it, then the
// passes when the read found a system. record is null when the read failed or the store
// fell short; the sentence is then on err and failure is the exit status.
struct CheckRun {
    const CheckRecord* record = nullptr;
    int failure = exitChecked;
};

// progress is what the session's engine publishes as its passes go on.
CheckRun runCheck(const CheckOptions& options, CheckSession& session, const PassProgress& progress,
                  HeadlessStreams streams);

// The record as the options ask for it, built whole before a byte is written: a script
// never sees half an object. A game the window cannot show has no labels to print.
std::string renderCheck(const CheckOptions& options, const Game& game, const CheckRecord& record,
                        CheckJsonExtras extras);

int runHeadlessCheck(const CheckOptions& options, CheckSession& session,
                     const PassProgress& progress, HeadlessStreams streams,
                     CheckJsonExtras extras = CheckJsonExtras::windowLabels);

}  // namespace sysproof
